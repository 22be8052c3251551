#include "cli/input.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace cli {

InputMemory::InputMemory(size_t size)
    : m_size(size) {
    void *data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<char *>(data);
}

InputMemory::~InputMemory() {
    ::munmap(m_data, m_size);
}

namespace {

// Reads up to size bytes of a regular file into fresh memory; fewer when the file has
// shrunk since its size was taken. False with errno set when a read fails.
bool readKnownSize(int fd, qint64 size, Input *input) {
    auto memory = std::make_unique<InputMemory>(size_t(size));
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, memory->data() + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    input->bytes = QByteArray::fromRawData(memory->data(), done);
    input->memory = std::move(memory);
    return true;
}

} // namespace

bool readFile(const QString &path, Input *input, Failure *failure) {
    if (QFileInfo(path).isDir())
        return fail(failure, QStringLiteral("cannot read %1: it is a folder").arg(quoted(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file.errorString()));
    const qint64 size = file.size();
    if (size > 0 && !file.isSequential()) {
        if (!readKnownSize(file.handle(), size, input))
            return fail(failure, QStringLiteral("cannot read %1: %2")
                                     .arg(quoted(path), QString::fromLocal8Bit(strerror(errno))));
        // A file that grew while it was read: the rest as well.
        char probe;
        const ssize_t more = ::read(file.handle(), &probe, 1);
        if (more <= 0)
            return true;
        QByteArray whole = input->bytes + QByteArray(1, probe) + file.readAll();
        input->memory.reset();
        input->bytes = std::move(whole);
    } else {
        input->bytes = file.readAll();
    }
    if (file.error() != QFileDevice::NoError)
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file.errorString()));
    return true;
}
bool readInput(const QString &path, Input *input, Failure *failure) {
    if (!path.isEmpty())
        return readFile(path, input, failure);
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
