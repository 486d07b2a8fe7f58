#pragma once
// The embedded engine keeps its lock files in the folder the FIREBIRD_LOCK variable names,
// /tmp/firebird by default. That default is shared by every user of the machine and
// belongs to whoever made it first (the Firebird service account once the server package
// is installed), so any other user's process fails to attach with "Permission denied".
// A process of ours that opens local database files names a folder of its own before its
// first attachment. Processes that open the same file must use the same folder.
#include <QString>

namespace fb {

// Makes `folder` (owner-only when created) the embedded engine's lock folder, unless
// FIREBIRD_LOCK is already set: an administrator's choice wins. Returns the folder in
// effect. Call before the first attachment and before other threads start; throws
// fb::Error when the folder cannot be made.
QString useLockFolder(const QString &folder);

} // namespace fb
