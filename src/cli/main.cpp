// vorkel-convert: transliterates text files and pipes with the program's engine. Its
// commonest run loads no Qt (cli/plainrun.h); any other loads the whole converter, a
// module beside this program.

#include "cli/plainrun.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

// The folder this program lies in, links followed: its modules lie beside it.
std::string programDir() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    const std::string exe(path, std::size_t(n));
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

int runWholeConverter(int argc, char **argv) {
    const std::string module = programDir() + "/vorkel-convert-full.so";
    void *handle = ::dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    using Main = int (*)(int, char **);
    const auto run =
        handle ? reinterpret_cast<Main>(::dlsym(handle, "vorkel_convert_main")) : nullptr;
    if (!run) {
        std::fprintf(stderr, "vorkel-convert: the converter's module is missing: %s\n",
                     ::dlerror());
        return 1;
    }
    return run(argc, argv);
}

} // namespace

int main(int argc, char **argv) {
    // A file size limit (ulimit -f) makes a write fail with "File too large" instead of
    // ending the program with a signal before it can say so or clean up.
    std::signal(SIGXFSZ, SIG_IGN);
    const int status = cli::plainRun(argc, argv);
    return status >= 0 ? status : runWholeConverter(argc, argv);
}
