#pragma once
// The projector ports: port 1 (and port 2 for a second projector) set up
// from the settings, the function keys F2, F3 and F4 that send their on
// and off commands in turn, and the forced F2 on command of Esc. What they
// keep between calls is in liveState().
// Configures port 1 from the settings and opens it again when it was
// open (portWasOpen). On failure projector control goes off with a message.
void OpenPort();
// The options' first port list chosen while projector control is stored
// as on: port 1 reopened at once on `number`, without handshaking; its line
// settings and port 2 wait for O.K. A failure is reported.
void ChooseFirstPort(int number);
// Configures port 2 from port 1 and Defaults\Port2, open when port 1 is.
void OpenSecondPort();
// The keys F2 to F4 pressed since the last poll send their next command:
// each port the one after what it took last (fKeyState for port 1, which
// the key lamps show, fKeyState2 for port 2).
void PollFunctionKeys();
// Esc's F2 on command: only with an F2 command, projector control and the
// option Force F2; then waits half a second without letting events run.
void ForceF2On();
