#pragma once
// The main window's command surface as data: every action with its caption, status-bar
// hint and shortcut, and the menus, tool bar and pane menu as lists of action names.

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

// Menus and bars name their entries by action object name; "-" is a separator and
// ">NAME" a submenu defined in kSubMenus.
struct MenuDef {
    const char *name;
    const char *title;
    const char *hint;
    std::vector<const char *> entries;
};

extern const std::vector<MenuDef> kMainMenus;
extern const std::vector<MenuDef> kSubMenus;
extern const MenuDef kPaneMenu; // PopupMenu1
extern const MenuDef kTrayMenu; // PopupMenu2
extern const std::vector<const char *> kToolBar;

} // namespace ui
