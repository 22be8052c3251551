#pragma once
// The main window's command surface as data: every action with its caption, status-bar
// hint and shortcut, and the menus, tool bar and pane menu as lists of action ids.

#include "engine/translit.h"

#include <vector>

namespace ui {

enum class ActionId {
    // The action list, in its order
    New,
    EditPaste,
    EditCut,
    EditCopy,
    EditSelectAll,
    EditUndo,
    EditDelete,
    Bold,
    Italic,
    Underline,
    Bullets,
    AlignLeft,
    AlignRight,
    AlignCenter,
    PasteSource, // clipboard into the source pane
    CopyTarget,  // the whole target pane to the clipboard
    Open,
    Save,
    Volume, // the volume message
    DefaultUserTables,
    Print,
    DefaultToCyrillicTable,
    DefaultToLatinTable,
    ToCyrillic,
    ToLatin,
    DefaultFormat,
    ChangeCase,
    Recode,
    PageSetup,
    EmailSms,
    // menu items and tool buttons with commands of their own
    PageSetupMenu, // the menu's page setup item, with its own hint and keys
    AutoVolume,
    GostTable,
    AngloTable,
    UserTable,
    EditToCyrillicTable,
    EditToLatinTable,
    ResetUserTables,
    MinimizeToTray,
    Autostart,
    Exit,
    WordWrap,
    Help,
    About,
    WebPage,
    MailAuthor,
    Font,
    HelpButton, // the tool bar's help button
    // tray menu
    TrayRestore,
    TrayHelp,
    TrayAbout,
    TrayExit,
    Count
};

enum class ActionKind { Command, Toggle, Radio };

struct ActionInfo {
    ActionId id;
    const char *name;    // object name of the QAction
    const char *caption; // text, "&" marks the mnemonic
    const char *hint;    // status tip; empty for internal actions and the tray menu
    const char *keys;    // portable QKeySequence text, empty for none
    ActionKind kind;
    const char *icon; // icon theme name, also the name of the bundled fallback; may be empty
};

extern const ActionInfo kActions[];
extern const int kActionCount;
const ActionInfo &actionInfo(ActionId id);

// The transliteration table choice: the radio action that shows each table and the value
// that stands for it in the settings, in the order the window tests the actions.
struct TableItem {
    engine::Table table;
    int setting;
    ActionId action;
};
inline constexpr TableItem kTableItems[] = {
    {engine::Table::User, 0, ActionId::UserTable},
    {engine::Table::Gost, 1, ActionId::GostTable},
    {engine::Table::Anglo, 2, ActionId::AngloTable},
};

// Menus and bars name their entries by action id, so an entry cannot name an action that
// does not exist.
struct MenuDef;
struct MenuEntry {
    enum class Kind { Action, Separator, Submenu };
    Kind kind;
    ActionId id = ActionId::Count;
    const MenuDef *submenu = nullptr;

    MenuEntry(ActionId action)
        : kind(Kind::Action)
        , id(action) {}
    MenuEntry(const MenuDef &sub)
        : kind(Kind::Submenu)
        , submenu(&sub) {}
    explicit MenuEntry(Kind separator)
        : kind(separator) {}
};

struct MenuDef {
    const char *name;
    const char *title;
    const char *hint;
    std::vector<MenuEntry> entries;
};

extern const std::vector<MenuDef> kMainMenus;
extern const MenuDef kPaneMenu; // PopupMenu1
extern const std::vector<MenuEntry> kToolBar;

} // namespace ui
