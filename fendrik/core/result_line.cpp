/*
 * Builds one result line: hit count, raw index-list line and first-hit position, joined by ";;".
 */
#include "fendrik/core/result_line.h"

QString MakeResultLine(qint64 hits, QByteArrayView indexListLine, int firstHit) {
    return QString::number(hits) + QStringLiteral(";;") + QString::fromUtf8(indexListLine) +
           QStringLiteral(";;") + QString::number(firstHit);
}
