#pragma once

#include "platform/ftp/cDirItem.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace zov::platform {

// The entries of a listing in the order the server gave them, keyed by file name.
class cDirList {
public:
    // Windows file-attribute bits accepted by Add.
    enum Atributo : std::uint32_t {
        ReadOnly = 0x1,
        Hidden = 0x2,
        System = 0x4,
        Directory = 0x10,
        Archive = 0x20,
        Normal = 0x80,
        Temporary = 0x100,
        Compressed = 0x800,
        Offline = 0x1000,
    };

    // Adds an entry made from the attribute bits; false (nothing added) when an entry of that
    // name is already there.
    bool Add(std::uint32_t lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
             const QDateTime& dtLastWriteTime, qint64 lFileSize, const QString& sFilename);

    int Count() const { return static_cast<int>(m_itens.size()); }
    // The entry at a position (0-based, < Count()).
    const cDirItem& Item(int indice) const { return m_itens.at(static_cast<size_t>(indice)); }
    // The entry of that name; nullptr when there is none.
    const cDirItem* Item(const QString& nome) const;
    void Clear();

    auto begin() const { return m_itens.begin(); }
    auto end() const { return m_itens.end(); }

private:
    std::vector<cDirItem> m_itens;
    QHash<QString, int> m_porNome;
};

} // namespace zov::platform
