// quorvel.ini as the settings dialog reads it, from arbitrary bytes: the reading passes
// and the Other box's splitting must cope with anything a file or a user may hold, and
// the Other box's normal form must be stable (leaving the box twice changes nothing).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "fendrik/core/quorvel_ini.h"
#include "platform/utf8_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QuorvelIniLists lists = QuorvelIniListsFromLines(platform::SplitUtf8Lines(bytes));
    (void)QuorvelIniBytes(true, lists);

    const QString box = QString::fromUtf8(bytes);
    const QString normal = NormalOtherBoxText(box);
    if (NormalOtherBoxText(normal) != normal) std::abort();
    for (const QString& piece : OtherExtensionPieces(box)) {
        if (!piece.contains('.') || piece.contains(':')) std::abort();
    }
    return 0;
}
