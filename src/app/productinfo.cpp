#include "app/productinfo.h"

#include "app/productvalues.h"
#include "app/version.h"

namespace app {

const ProductInfo &productInfo() {
    static const ProductInfo info = [] {
        namespace v = product_values;
        ProductInfo made;
        made.name = QStringLiteral("Vorkel");
        made.version = QString::fromLatin1(kVersion);
        made.platform = QString::fromUtf8(v::kPlatform);
        made.edition = QString::fromUtf8(v::kEdition);
        made.releaseDate = QString::fromUtf8(v::kReleaseDate);
        made.licence = QString::fromUtf8(v::kLicence);
        made.webPage = QString::fromUtf8(v::kWebPage);
        made.mailbox = QString::fromUtf8(v::kMailbox);
        for (const char *line : v::kContactLines)
            made.contactBlock.append(QString::fromUtf8(line));
        return made;
    }();
    return info;
}

QString aboutText(const ProductInfo &info) {
    const QString first = QStringLiteral("%1 for %2, %3, v.%4 (%5), %6")
                              .arg(info.name, info.platform, info.edition, info.version,
                                   info.releaseDate, info.licence);
    // Lines end in a single CR, as every message of the program; the prompter shows them.
    return first + QStringLiteral("\r\r") + info.contactBlock.join(QLatin1Char('\r'));
}

QUrl mailUrl(const ProductInfo &info) {
    // The subject's blank goes as %20 (not "+"), which every mail program reads as a blank.
    const QByteArray subject = QUrl::toPercentEncoding(info.name + QLatin1Char(' ') + info.version);
    const QByteArray to = QUrl::toPercentEncoding(info.mailbox, "@");
    return QUrl::fromEncoded("mailto:" + to + "?subject=" + subject, QUrl::StrictMode);
}

} // namespace app
