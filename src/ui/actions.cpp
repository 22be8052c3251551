#include "ui/actions.h"

namespace ui {

using K = ActionKind;

const ActionInfo kActions[] = {
    {ActionId::New, "New", "Новый", " Очистить текстовые области для нового перевода", "Ctrl+N",
     K::Command, "document-new"},
    {ActionId::EditPaste1, "EditPaste1", "Вставить", " Вставить текст из буфера обмена Windows",
     "Ctrl+V", K::Command, "edit-paste"},
    {ActionId::EditCut1, "EditCut1", "Вырезать", " Вырезать выделенный текст", "Ctrl+X", K::Command,
     "edit-cut"},
    {ActionId::EditCopy1, "EditCopy1", "Копировать",
     " Копировать выделенный текст в буфер обмена Windows", "Ctrl+C", K::Command, "edit-copy"},
    {ActionId::EditSelectAll1, "EditSelectAll1", "Выделить все",
     " Выделить все в активном документе", "Ctrl+A", K::Command, "edit-select-all"},
    {ActionId::EditUndo1, "EditUndo1", "Отменить",
     " Отменить последнюю операцию редактирования текста", "Ctrl+Z", K::Command, "edit-undo"},
    {ActionId::EditDelete1, "EditDelete1", "Удалить", " Удалить выделенный текст", "", K::Command,
     "edit-delete"},
    {ActionId::RichEditBold1, "RichEditBold1", "&Bold", " Полужирный", "Ctrl+B", K::Toggle,
     "format-text-bold"},
    {ActionId::RichEditItalic1, "RichEditItalic1", "&Italic", " Курсив", "Ctrl+I", K::Toggle,
     "format-text-italic"},
    {ActionId::RichEditUnderline1, "RichEditUnderline1", "&Underline", " Подчеркнутый", "Ctrl+U",
     K::Toggle, "format-text-underline"},
    {ActionId::RichEditBullets1, "RichEditBullets1", "&Bullets", " Маркеры", "", K::Toggle,
     "format-list-unordered"},
    {ActionId::RichEditAlignLeft1, "RichEditAlignLeft1", "Align &Left", " По левому краю", "",
     K::Toggle, "format-justify-left"},
    {ActionId::RichEditAlignRight1, "RichEditAlignRight1", "Align &Right", " По правому краю", "",
     K::Toggle, "format-justify-right"},
    {ActionId::RichEditAlignCenter1, "RichEditAlignCenter1", "&Center", " По центру", "", K::Toggle,
     "format-justify-center"},
    {ActionId::Paste, "Paste", "Вставить переводимый текст",
     " Вставить переводимый текст из буфера обмена Windows", "Alt+V", K::Command,
     "vorkel-paste-source"},
    {ActionId::CopyT, "CopyT", "Копировать переведенный текст",
     " Копировать переведенный текст в буфер обмена Windows", "Alt+C", K::Command,
     "vorkel-copy-target"},
    {ActionId::Open, "Open", "Открыть", " Загрузить текст из файла", "Ctrl+O", K::Command,
     "document-open"},
    {ActionId::Save, "Save", "Сохранить", " Сохранить текст в файл", "Ctrl+S", K::Command,
     "document-save"},
    {ActionId::TextV, "TextV", "Объем текста", " Определить количество символов в тексте",
     "Ctrl+Alt+V", K::Command, ""},
    {ActionId::DefaultUserTables, "DefaultUserTables", "DefaultUserTables", "", "", K::Command, ""},
    {ActionId::Print, "Print", "Печать...", " Напечатать текст", "Ctrl+P", K::Command,
     "document-print"},
    {ActionId::trTab, "trTab", "trTab", "", "", K::Command, ""},
    {ActionId::rtTab, "rtTab", "rtTab", "", "", K::Command, ""},
    {ActionId::TrPerevod, "TrPerevod", "Rus <- Translit",
     " Произвести перевод текста: Rus <- Translit", "F2", K::Command, "vorkel-to-cyrillic"},
    {ActionId::RtPerevod, "RtPerevod", "Rus -> Translit",
     " Произвести перевод текста: Rus -> Translit", "F3", K::Command, "vorkel-to-latin"},
    {ActionId::DefAtr, "DefAtr", "DefAtr", "", "", K::Command, ""},
    {ActionId::RegistrPerevod, "RegistrPerevod", "Регистр...",
     " Перевести все символы в верхний или нижний регистр", "F4", K::Command, "vorkel-case"},
    {ActionId::Perekodirovka, "Perekodirovka", "Перекодировка...",
     " Изменить кодировку русских символов", "F5", K::Command, "vorkel-recode"},
    {ActionId::FilePageSetup1, "FilePageSetup1", "Параметры страницы...",
     " Установка полей, размера и источника подачи бумаги, колонтитулов", "", K::Command, ""},
    {ActionId::emsms, "emsms", "Email/SMS", " Отправить Email/SMS", "Ctrl+E", K::Command,
     "mail-send"},

    {ActionId::N44, "N44", "Параметры страницы...",
     " Установка полей, размера и источника подачи бумаги", "Ctrl+Alt+P", K::Command, ""},
    {ActionId::N45, "N45", "Автоматически определять объем",
     " Автоматически определять объем текста и показывать его в статусной строке", "Ctrl+Shift+V",
     K::Toggle, ""},
    {ActionId::Table1, "Table1", "Таблица ГОСТ 16876-71",
     " Осуществлять перевод согласно системе транслитерации, принятой в СССР (ГОСТ 16876-71)",
     "Alt+G", K::Radio, ""},
    {ActionId::Table2, "Table2", "Англо-американская таблица",
     " Осуществлять перевод согласно англо-американской системе транслитерации", "Alt+A", K::Radio,
     ""},
    {ActionId::UserTable, "UserTable", "Пользовательская таблица",
     " Осуществлять перевод согласно заданной пользователем системе транслитерации", "Alt+U",
     K::Radio, ""},
    {ActionId::EditTable1, "EditTable1", "Редактировать пользовательскую таблицу Rus <- Translit",
     " Редактировать пользовательскую таблицу Rus <- Translit", "Alt+F2", K::Command, ""},
    {ActionId::EditTable2, "EditTable2", "Редактировать пользовательскую таблицу Rus -> Translit",
     " Редактировать пользовательскую таблицу Rus -> Translit", "Alt+F3", K::Command, ""},
    {ActionId::N27, "N27", "Вернуть начальные настройки пользовательских таблиц",
     " Вернуть начальные настройки пользовательских таблиц", "Alt+R", K::Command, ""},
    {ActionId::N35, "N35", "Сворачивать в трей",
     " Сворачивать программу в системный трей, а не на панель задач", "", K::Toggle, ""},
    {ActionId::N36, "N36", "Автостарт программы",
     " Автоматически запускать программу (свертывая ее в трей) при загрузке Windows", "", K::Toggle,
     ""},
    {ActionId::N6, "N6", "Выход", " Выход из программы", "Esc", K::Command, "application-exit"},
    {ActionId::N17, "N17", "Перенос по словам", " Включить/выключить перенос текста по словам",
     "Alt+B", K::Toggle, ""},
    {ActionId::N12, "N12", "Помощь", " Вызов справки", "F1", K::Command, "help-contents"},
    {ActionId::N13, "N13", "О программе", " Информация о программе", "Ctrl+Alt+A", K::Command,
     "help-about"},
    {ActionId::N14, "N14", "Сайт программы", " Посетить домашнюю страницу программы", "Ctrl+H",
     K::Command, ""},
    {ActionId::N15, "N15", "Письмо автору", " Написать письмо автору программы", "Ctrl+M",
     K::Command, ""},
    {ActionId::ToolButton16, "ToolButton16", "Шрифт...", " Шрифт...", "", K::Command,
     "preferences-desktop-font"},
    {ActionId::ToolButton28, "ToolButton28", "Помощь", " Вызов справки", "", K::Command,
     "help-contents"},

    {ActionId::N32, "N32", "Открыть Vorkel", "", "", K::Command, ""},
    {ActionId::N38, "N38", "Помощь", "", "", K::Command, ""},
    {ActionId::N39, "N39", "О программе", "", "", K::Command, ""},
    {ActionId::N41, "N41", "Выход", "", "", K::Command, ""},
};

const int kActionCount = int(sizeof(kActions) / sizeof(kActions[0]));
static_assert(sizeof(kActions) / sizeof(kActions[0]) == std::size_t(ActionId::Count),
              "one row per action id");

const ActionInfo &actionInfo(ActionId id) {
    return kActions[int(id)];
}

namespace {

using A = ActionId;
const MenuEntry kSep{MenuEntry::Kind::Separator};

const MenuDef kTablesMenu = {
    "N21",
    "Таблицы транслитерации",
    " Выбор и редактирование таблиц транслитерации",
    {A::Table1, A::Table2, A::UserTable, kSep, A::EditTable1, A::EditTable2, kSep, A::N27}};

const MenuDef kSettingsMenu = {"N34", "Настройки", " Настройки программы", {A::N35, A::N36}};

} // namespace

const std::vector<MenuDef> kMainMenus = {
    {"N1",
     "Файл",
     "",
     {A::New, A::Open, A::Save, kSep, A::Print, A::N44, kSep, A::TextV, A::N45, kSep, kTablesMenu,
      kSep, kSettingsMenu, kSep, A::N6}},
    {"N8", "Правка", "", {A::EditUndo1, kSep, A::Paste, A::CopyT, kSep, A::N17}},
    {"N7", "Перевод", "", {A::TrPerevod, A::RtPerevod, kSep, A::RegistrPerevod, A::Perekodirovka}},
    {"N11", "Справка", "", {A::N12, A::N13, A::N14, A::N15}},
};

const MenuDef kPaneMenu = {"PopupMenu1",
                           "",
                           "",
                           {A::EditUndo1, kSep, A::EditCut1, A::EditCopy1, A::EditPaste1,
                            A::EditDelete1, kSep, A::EditSelectAll1, kSep, A::TrPerevod,
                            A::RtPerevod}};

const std::vector<MenuEntry> kToolBar = {
    A::New,
    A::Open,
    A::Save,
    A::Print,
    A::emsms,
    kSep,
    A::Paste,
    A::CopyT,
    kSep,
    A::TrPerevod,
    A::RtPerevod,
    kSep,
    A::RegistrPerevod,
    A::Perekodirovka,
    kSep,
    A::ToolButton16,
    kSep,
    A::RichEditBold1,
    A::RichEditItalic1,
    A::RichEditUnderline1,
    kSep,
    A::RichEditAlignLeft1,
    A::RichEditAlignCenter1,
    A::RichEditAlignRight1,
    kSep,
    A::RichEditBullets1,
    kSep,
    A::ToolButton28,
};

} // namespace ui
