#include "platform/firebird/lock_folder.h"
#include "platform/firebird/error.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fb {

QString useLockFolder(const QString &folder)
{
    const QString chosen = qEnvironmentVariable("FIREBIRD_LOCK");
    if (!chosen.isEmpty())
        return chosen;
    const QString path = QFileInfo(folder).absoluteFilePath();
    if (!QFileInfo(path).isDir()) {
        if (!QDir().mkpath(path))
            throw Error::usage(QStringLiteral("cannot create the lock folder %1").arg(path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The library reads the variable at the first attachment, not when it is loaded.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(path));
    return path;
}

} // namespace fb
