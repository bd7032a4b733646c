#pragma once

#include <QString>

namespace quorbel {

// The file a typed or pasted path names: blanks around it and a pair of
// quotes around it dropped (as "copy as path" leaves them), and a "file:"
// address as a file manager pastes it turned into the local path. Anything
// else is left as typed; an empty result means no path.
QString TypedFilePath(const QString &typed);

} // namespace quorbel
