#pragma once
// Qt's own texts (dialog buttons, file dialog labels, context menus) in Russian, as the
// rest of the interface is, whatever the system's language.

class QCoreApplication;

namespace app {

// False when the translations are not installed; Qt's English texts then stay.
bool installQtTranslations(QCoreApplication &application);

} // namespace app
