#pragma once
// What the program says about itself: name, version, release, and where its maker can be
// reached. The values are build settings (cmake/ProductInfo.cmake); these helpers only
// compose the about text and the mail URL from them.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace app {

struct ProductInfo {
    QString name;        // "Vorkel"
    QString version;     // "2.10"
    QString platform;    // "Linux"
    QString edition;     // "Standard Edition"
    QString releaseDate; // "10.11.2019"
    QString licence;     // "Freeware"
    QString webPage;
    QString mailbox;
    QStringList contactBlock; // lines naming the maker, the mailbox and the web page
};

// The values this build was made with.
const ProductInfo &productInfo();

// The about box: the product line, an empty line, then the contact block; lines end in CR.
QString aboutText(const ProductInfo &info);
// mailto: URL to the support mailbox with the subject "<name> <version>".
QUrl mailUrl(const ProductInfo &info);

} // namespace app
