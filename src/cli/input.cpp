#include "cli/input.h"

#include "documents/textcodec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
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

// Bytes read and checked at a time: small enough to be checked while still in the cache.
constexpr qint64 kReadBlock = 64 * 1024;

// Where a UTF-8 check of data[0, end) may stop so that the rest can be checked with what
// follows: before the last byte that is not a continuation byte among the last four. Valid
// text splits there into two valid parts; a longer run of continuation bytes is invalid
// wherever it is cut.
qint64 checkBoundary(const char *data, qint64 from, qint64 end) {
    for (qint64 at = end - 1; at >= from && at >= end - 4; --at) {
        if ((static_cast<unsigned char>(data[at]) & 0xC0) != 0x80)
            return at;
    }
    return end;
}

// Reads up to size bytes of a regular file into fresh memory; fewer when the file has
// shrunk since its size was taken. Each block is checked for UTF-8 as it arrives. False
// with errno set when a read fails.
bool readKnownSize(int fd, qint64 size, Input *input) {
    auto memory = std::make_unique<InputMemory>(size_t(size));
    char *const data = memory->data();
    qint64 done = 0;
    qint64 checked = 0; // data[0, checked) is valid UTF-8 when valid is true
    bool valid = true;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size_t(std::min(size - done, kReadBlock)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
        if (valid && done < size) {
            const qint64 upTo = checkBoundary(data, checked, done);
            valid = documents::isValidUtf8(QByteArrayView(data + checked, upTo - checked));
            checked = upTo;
        }
    }
    if (valid)
        valid = documents::isValidUtf8(QByteArrayView(data + checked, done - checked));
    input->bytes = QByteArray::fromRawData(data, done);
    input->memory = std::move(memory);
    input->validUtf8 = valid;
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
        input->validUtf8.reset();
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
