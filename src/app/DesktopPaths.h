#pragma once
#include <string>

/// The user's folders as the XDG base-directory and user-dirs rules give them. An unset, empty or
/// relative variable counts as absent (the rule), and then the documented default applies.
class DesktopPaths {
public:
    DesktopPaths() = delete;
    /// $XDG_CONFIG_HOME/zintaro, else ~/.config/zintaro; empty when no home is known.
    static std::string configFolder();
    /// XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures; empty when no home is known.
    static std::string picturesFolder();
};
