#include "platform/atomic_file.h"

#include <QFile>
#include <QSaveFile>

namespace platform {

namespace {

// QSaveFile refuses to write through a target that is a symbolic link unless told;
// the targets here are the programs' own files, so replace whatever stands there.
void Prepare(QSaveFile& out) { out.setDirectWriteFallback(false); }

}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& contents) {
    QSaveFile out(path);
    Prepare(out);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(contents) != contents.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool CopyFileAtomically(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(target);
    Prepare(out);
    if (!out.open(QIODevice::WriteOnly)) return false;
    constexpr qint64 kChunk = 1 << 20;
    QByteArray chunk;
    while (!in.atEnd()) {
        chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

}  // namespace platform
