#pragma once
// Recoding of Russian text between Windows-1251 ("Win"), code page 866 ("DOS") and
// KOI8-R ("Koi"): the panes hold Unicode, so a character is taken as its Windows-1251
// byte, that byte is recoded, and the result is shown as the Windows-1251 character of
// the new byte. This is how a text read in the wrong code page is repaired. The tables
// need only the standard library, so the converter's plain-text run, which loads no Qt,
// recodes with this same code; code built with Qt also gets whole QStrings and bytes.

#include <array>
#include <optional>
#include <string_view>

namespace tools {

// In the order of the recoding dialog's items.
enum class Recoding { WinToDos, WinToKoi, DosToWin, DosToKoi, KoiToWin, KoiToDos };
inline constexpr int kRecodingCount = 6;

struct RecodingInfo {
    Recoding id;
    const char *caption; // the dialog's item
    const char *name;    // the converter's FROM-TO
};
extern const std::array<RecodingInfo, kRecodingCount> kRecodings;

// The dialog's radio index (nullopt for -1, nothing selected) and the converter's name
// (letters in either case).
std::optional<Recoding> recodingFromIndex(int itemIndex);
std::optional<Recoding> recodingFromName(std::u16string_view name);

// The byte function: bytes below 0x80 never change.
unsigned char recodeByte(Recoding recoding, unsigned char byte);

// The rule for one character. A character that Windows-1251 cannot represent cannot come
// from a misread single-byte text, so it stays as it is instead of becoming '?'.
char16_t recodeChar(Recoding recoding, char16_t c);

} // namespace tools

#ifdef QT_CORE_LIB // defined for every target that links Qt Core
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tools {

inline std::optional<Recoding> recodingFromName(QStringView name) {
    return recodingFromName(std::u16string_view(name.utf16(), std::size_t(name.size())));
}

inline QByteArray recodeBytes(Recoding recoding, QByteArrayView bytes) {
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = char(recodeByte(recoding, static_cast<unsigned char>(bytes[i])));
    return out;
}

inline void recodeText(QString &text, Recoding recoding) {
    for (QChar &c : text)
        c = QChar(recodeChar(recoding, c.unicode()));
}

} // namespace tools
#endif
