#pragma once
// Every key of vorkel.ini in one place, with the value a missing key reads as.
// Only the settings code uses section and key names.

namespace app {

struct SettingKey {
    const char *section;
    const char *key;
    const char *fallback;
};

inline constexpr char kSettingsFileName[] = "vorkel.ini";

namespace keys {
inline constexpr SettingKey Width{"Main", "Width", "0"};
inline constexpr SettingKey Height{"Main", "Height", "0"};
inline constexpr SettingKey PanelH{"Main", "PanelH", "0"};
inline constexpr SettingKey Left{"Main", "Left", "0"};
inline constexpr SettingKey Top{"Main", "Top", "0"};
inline constexpr SettingKey Maximized{"Main", "Maximized", "0"};
inline constexpr SettingKey Table{"Menu", "Table", "2"};
inline constexpr SettingKey Perenos{"Menu", "Perenos", "1"};
inline constexpr SettingKey AutoV{"Menu", "AutoV", "0"};
inline constexpr SettingKey Open{"File", "Open", "2"};
inline constexpr SettingKey Save{"File", "Save", "4"};
inline constexpr SettingKey PrintDoc1{"Print", "Doc1", "1"};
inline constexpr SettingKey PrintDoc2{"Print", "Doc2", "1"};
inline constexpr SettingKey RegistrReg{"Registr", "Reg", "1"};
inline constexpr SettingKey RegistrDoc1{"Registr", "Doc1", "1"};
inline constexpr SettingKey RegistrDoc2{"Registr", "Doc2", "1"};
inline constexpr SettingKey PerekodNapr{"Perekod", "Napr", "0"};
inline constexpr SettingKey PerekodDoc1{"Perekod", "Doc1", "1"};
inline constexpr SettingKey PerekodDoc2{"Perekod", "Doc2", "1"};
inline constexpr SettingKey TrayMin{"Tray", "Min", "0"};
} // namespace keys

} // namespace app
