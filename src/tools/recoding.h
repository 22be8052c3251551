#pragma once
// Recoding of Russian text between Windows-1251 ("Win"), code page 866 ("DOS") and
// KOI8-R ("Koi"): the panes hold Unicode, so a character is taken as its Windows-1251
// byte, that byte is recoded, and the result is shown as the Windows-1251 character of
// the new byte. This is how a text read in the wrong code page is repaired.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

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

// The dialog's radio index (nullopt for -1, nothing selected) and the converter's name.
std::optional<Recoding> recodingFromIndex(int itemIndex);
std::optional<Recoding> recodingFromName(QStringView name);

// The byte functions: bytes below 0x80 never change.
unsigned char recodeByte(Recoding recoding, unsigned char byte);
QByteArray recodeBytes(Recoding recoding, QByteArrayView bytes);

// The rule for one character. A character that Windows-1251 cannot represent cannot come
// from a misread single-byte text, so it stays as it is instead of becoming '?'.
char16_t recodeChar(Recoding recoding, char16_t c);
void recodeText(QString &text, Recoding recoding);

} // namespace tools
