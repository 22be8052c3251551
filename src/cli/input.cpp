#include "cli/input.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

InputMapping *g_mappings = nullptr; // live mappings; the converter reads on one thread
struct sigaction g_previousBusAction;
bool g_busHandlerInstalled = false;
std::uintptr_t g_pageSize = 4096;

// Regular files (standard input included, when it is one) are mapped; anything else, or
// a file that cannot be mapped, is read.
bool mapRegularFile(int fd, Input *input) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        ::lseek(fd, 0, SEEK_CUR) != 0) // standard input part-read by whoever ran us
        return false;
    input->mapping = InputMapping::map(fd, std::size_t(st.st_size));
    if (!input->mapping)
        return false;
    input->bytes = QByteArray::fromRawData(input->mapping->data(), qsizetype(st.st_size));
    return true;
}

} // namespace

InputMapping::InputMapping(char *data, std::size_t size, std::size_t length)
    : m_data(data)
    , m_size(size)
    , m_length(length) {}

std::unique_ptr<InputMapping> InputMapping::map(int fd, std::size_t size) {
    if (!g_busHandlerInstalled) {
        g_pageSize = std::uintptr_t(::sysconf(_SC_PAGESIZE));
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        if (::sigaction(SIGBUS, &action, &g_previousBusAction) != 0)
            return nullptr;
        g_busHandlerInstalled = true;
    }
    void *data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED)
        return nullptr;
    const std::size_t length = (size + g_pageSize - 1) & ~(g_pageSize - 1);
    std::unique_ptr<InputMapping> mapping(
        new InputMapping(static_cast<char *>(data), size, length));
    mapping->m_next = g_mappings;
    g_mappings = mapping.get();
    return mapping;
}

InputMapping::~InputMapping() {
    for (InputMapping **link = &g_mappings; *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            break;
        }
    }
    ::munmap(m_data, m_length);
}

// Only system calls here: it runs inside whatever code touched the vanished page.
void InputMapping::onBusError(int, siginfo_t *info, void *) {
    const auto address = std::uintptr_t(info->si_addr);
    for (InputMapping *m = g_mappings; m; m = m->m_next) {
        const auto begin = std::uintptr_t(m->m_data);
        if (address < begin || address >= begin + m->m_length)
            continue;
        const std::uintptr_t page = address & ~(g_pageSize - 1);
        // Zero pages from here to the mapping's end; the access is then made again.
        if (::mmap(reinterpret_cast<void *>(page), begin + m->m_length - page, PROT_READ,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            m->m_cutShort = 1;
            return;
        }
        break;
    }
    // Not an input's page: the access is made again under the former action.
    ::sigaction(SIGBUS, &g_previousBusAction, nullptr);
}

QString cutShortMessage(const QString &path) {
    const QString name = path.isEmpty() ? QStringLiteral("standard input") : quoted(path);
    return QStringLiteral("cannot read %1: it was shortened while it was read").arg(name);
}

bool readFile(const QString &path, Input *input, Failure *failure) {
    if (QFileInfo(path).isDir())
        return fail(failure, QStringLiteral("cannot read %1: it is a folder").arg(quoted(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file.errorString()));
    if (mapRegularFile(file.handle(), input))
        return true;
    input->bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file.errorString()));
    return true;
}

bool readInput(const QString &path, Input *input, Failure *failure) {
    if (!path.isEmpty())
        return readFile(path, input, failure);
    if (mapRegularFile(STDIN_FILENO, input))
        return true;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return fail(failure, QStringLiteral("cannot read standard input"));
    input->bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return fail(failure,
                    QStringLiteral("cannot read standard input: %1").arg(in.errorString()));
    return true;
}

} // namespace cli
