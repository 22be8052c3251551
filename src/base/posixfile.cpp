#include "base/posixfile.h"

#include <cerrno>
#include <cstdint>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {

MappedFile *g_mappings = nullptr; // live mappings; mapping happens on one thread
struct sigaction g_previousBusAction;
bool g_busHandlerInstalled = false;
std::uintptr_t g_pageSize = 4096;

} // namespace

MappedFile::MappedFile(char *data, std::size_t size, std::size_t length)
    : m_data(data)
    , m_size(size)
    , m_length(length) {}

std::unique_ptr<MappedFile> MappedFile::map(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        ::lseek(fd, 0, SEEK_CUR) != 0) // standard input part-read by whoever ran us
        return nullptr;
    const auto size = std::size_t(st.st_size);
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
    std::unique_ptr<MappedFile> mapping(new MappedFile(static_cast<char *>(data), size, length));
    mapping->m_next = g_mappings;
    g_mappings = mapping.get();
    return mapping;
}

MappedFile::~MappedFile() {
    for (MappedFile **link = &g_mappings; *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            break;
        }
    }
    ::munmap(m_data, m_length);
}

// Only system calls here: it runs inside whatever code touched the vanished page.
void MappedFile::onBusError(int, siginfo_t *info, void *) {
    const auto address = std::uintptr_t(info->si_addr);
    for (MappedFile *m = g_mappings; m; m = m->m_next) {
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
    // Not a mapped file's page: the access is made again under the former action.
    ::sigaction(SIGBUS, &g_previousBusAction, nullptr);
}

int writeFully(int fd, const char *data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        data += n;
        size -= std::size_t(n);
    }
    return 0;
}

} // namespace base
