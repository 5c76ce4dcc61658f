/*
 * Keeps a listing in two forms: a vector holds the entries in arrival order and a hash maps each
 * name to its position there. Add and Clear change both together, so a position found in the hash
 * is valid in the vector.
 */
#include "platform/ftp/cDirList.h"

namespace zov::platform {

bool cDirList::Add(std::uint32_t lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
                   const QDateTime& dtLastWriteTime, qint64 lFileSize, const QString& sFilename) {
    if (m_porNome.contains(sFilename)) return false;
    cDirItem item;
    item.ReadOnly = lAttrib & Atributo::ReadOnly;
    item.Hidden = lAttrib & Atributo::Hidden;
    item.System = lAttrib & Atributo::System;
    item.Directory = lAttrib & Atributo::Directory;
    item.Archive = lAttrib & Atributo::Archive;
    item.Normal = lAttrib & Atributo::Normal;
    item.Temporary = lAttrib & Atributo::Temporary;
    item.Compressed = lAttrib & Atributo::Compressed;
    item.Offline = lAttrib & Atributo::Offline;
    item.CreationTime = dtCreationTime;
    item.LastAccessTime = dtLastAccessTime;
    item.LastWriteTime = dtLastWriteTime;
    item.FileSize = lFileSize;
    item.Filename = sFilename;
    // Count() is still the index the entry is about to get, so this must come before push_back.
    m_porNome.insert(sFilename, Count());
    m_itens.push_back(std::move(item));
    return true;
}

// An Add or Clear may invalidate the returned pointer.
const cDirItem* cDirList::Item(const QString& nome) const {
    const auto it = m_porNome.constFind(nome);
    return it == m_porNome.constEnd() ? nullptr : &m_itens[static_cast<size_t>(*it)];
}

void cDirList::Clear() {
    m_itens.clear();
    m_porNome.clear();
}

} // namespace zov::platform
