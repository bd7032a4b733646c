#include "platform/TypedPath.h"

#include <QUrl>

#include <utility>

namespace quorbel {

QString TypedFilePath(const QString &typed)
{
    QString path = typed.trimmed();
    for (const auto &[open, close] : {std::pair{u'"', u'"'}, std::pair{u'\'', u'\''}, std::pair{u'“', u'”'}}) {
        if (path.size() >= 2 && path.front() == open && path.back() == close) {
            path = path.mid(1, path.size() - 2).trimmed();
            break;
        }
    }
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(path);
        if (url.isValid() && url.isLocalFile())
            return url.toLocalFile();
    }
    return path;
}

} // namespace quorbel
