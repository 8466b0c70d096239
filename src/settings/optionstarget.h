#pragma once
// What the options dialog hands to the main window: one call when its load
// has listed the Bible files, one when O.K. has stored and set the values.
// The main window registers itself as the target while it exists.
struct OptionValues;

class OptionsTarget
{
public:
    virtual ~OptionsTarget() = default;
    // The dialog's load has listed the Bible files of the program folder:
    // the Bible menu lists them too.
    virtual void bibleFilesListed() = 0;
    // O.K.: the values are stored and the program's settings set from them;
    // the main window's general font, function key names and category list
    // follow.
    virtual void optionsApplied(const OptionValues &v) = 0;
};

// The registered target; null while there is none.
OptionsTarget *optionsTarget();
void setOptionsTarget(OptionsTarget *target);
