#pragma once

#include <QDateTime>
#include <QString>

namespace zov::platform {

// One entry of a remote folder's listing. The flags keep the Windows file-attribute names the
// window shows; a Unix server's listing gives the directory flag, read-only (no write permission)
// and Normal for plain files. Times are local; a time the server does not give is null.
struct cDirItem {
    bool ReadOnly = false;
    bool Hidden = false;
    bool System = false;
    bool Directory = false;
    bool Archive = false;
    bool Normal = false;
    bool Temporary = false;
    bool Compressed = false;
    bool Offline = false;
    QDateTime CreationTime;
    QDateTime LastAccessTime;
    QDateTime LastWriteTime;
    qint64 FileSize = 0; // bytes, the whole size (not cut to 32 bits)
    QString Filename;
};

} // namespace zov::platform
