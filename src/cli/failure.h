#pragma once
// How a step of the converter says why it failed: one line for standard error and the
// exit status it ends the run with.

#include <QString>

namespace cli {

struct Failure {
    QString message; // one line, without the program name
    int exitCode = 1;
};

// Fills *failure (when given) and returns false, so a step can end with `return fail(...)`.
inline bool fail(Failure *failure, const QString &message, int exitCode = 1) {
    if (failure)
        *failure = {message, exitCode};
    return false;
}

inline QString quoted(const QString &path) {
    return u'\'' + path + u'\'';
}

} // namespace cli
