#pragma once
// The program-wide mouse pointer: busy (hourglass) or normal. It is one
// state, not a stack: setting busy twice and normal once gives the normal
// pointer, and setting normal always restores it.
class BusyCursor
{
public:
    static void setBusy();
    static void setNormal();
    static bool isBusy();
};
