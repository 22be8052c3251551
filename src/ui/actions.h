#pragma once
// The main window's command surface as data: every action with its caption, status-bar
// hint and shortcut, and the menus, tool bar and pane menu as lists of action ids.

#include "engine/translit.h"

#include <vector>

namespace ui {

enum class ActionId {
    // ActionList1, in its order
    New,
    EditPaste1,
    EditCut1,
    EditCopy1,
    EditSelectAll1,
    EditUndo1,
    EditDelete1,
    RichEditBold1,
    RichEditItalic1,
    RichEditUnderline1,
    RichEditBullets1,
    RichEditAlignLeft1,
    RichEditAlignRight1,
    RichEditAlignCenter1,
    Paste,
    CopyT,
    Open,
    Save,
    TextV,
    DefaultUserTables,
    Print,
    trTab,
    rtTab,
    TrPerevod,
    RtPerevod,
    DefAtr,
    RegistrPerevod,
    Perekodirovka,
    FilePageSetup1,
    emsms,
    // menu items and tool buttons with commands of their own
    N44,
    N45,
    Table1,
    Table2,
    UserTable,
    EditTable1,
    EditTable2,
    N27,
    N35,
    N36,
    N6,
    N17,
    N12,
    N13,
    N14,
    N15,
    ToolButton16,
    ToolButton28,
    // tray menu
    N32,
    N38,
    N39,
    N41,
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
    {engine::Table::Gost, 1, ActionId::Table1},
    {engine::Table::Anglo, 2, ActionId::Table2},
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
