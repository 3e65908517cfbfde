/*
 * Finds a picture in the store's own map first, then in the cache shared between stores, and
 * decodes the file only when both miss. What is decoded is kept on the way back. An opening that
 * throws leaves no entry, so the next request tries again.
 */
#include "resim_deposu.h"

#include "hata.h"
#include "resim_acma.h"

#include <QFileInfo>

bool ResimDeposu::var_mi(const QString& yol)
{
    // An entry already there stays as it is, so the first answer holds even if the disk now says
    // otherwise.
    return m_varlik.try_emplace(yol, QFileInfo::exists(yol)).first->second;
}

QImage ResimDeposu::ac(const QString& yol)
{
    if (const auto acilan = m_resimler.find(yol); acilan != m_resimler.end())
        return acilan->second;
    // Asked about before and there then, but not opened: a picture served from the cache, whose
    // file has gone since.
    if (const auto bilinen = m_varlik.find(yol); bilinen != m_varlik.end() && bilinen->second && !QFileInfo::exists(yol))
        throw Hata(HataTuru::resim, QStringLiteral("çizimde kullanılan '%1' artık yok (silinmiş ya da taşınmış). Resmi yeniden "
                                                   "seçip görseli tekrar oluşturun.")
                                        .arg(QFileInfo(yol).fileName()));
    if (m_acilmis) {
        const QFileInfo bilgi(yol);
        if (bilgi.isFile()) {
            // Taken before decoding: a file rewritten meanwhile is kept under its old stamp, and
            // the next lookup misses.
            const qint64 boyut = bilgi.size();
            const QDateTime degisme = bilgi.lastModified();
            if (std::optional<QImage> onceki = m_acilmis->bul(yol, boyut, degisme))
                return m_resimler.emplace(yol, *onceki).first->second;
            const QImage resim = resim_ac(yol);
            m_acilmis->koy(yol, boyut, degisme, resim);
            return m_resimler.emplace(yol, resim).first->second;
        }
    }
    return m_resimler.emplace(yol, resim_ac(yol)).first->second;
}

std::optional<QImage> AcilmisResimler::bul(const QString& yol, qint64 boyut, const QDateTime& degisme) const
{
    std::lock_guard kilit(m_kilit);
    const auto bulunan = m_kayitlar.find(yol);
    if (bulunan == m_kayitlar.end() || bulunan->second.boyut != boyut || bulunan->second.degisme != degisme)
        return std::nullopt;
    return bulunan->second.resim;
}

void AcilmisResimler::koy(const QString& yol, qint64 boyut, const QDateTime& degisme, const QImage& resim)
{
    // Not held during decoding, so two stores may decode one file; the later entry replaces the
    // earlier.
    std::lock_guard kilit(m_kilit);
    // With 64 entries, a 65th path empties the map first; a known path just replaces its own.
    if (m_kayitlar.size() >= en_cok && !m_kayitlar.contains(yol))
        m_kayitlar.clear();
    m_kayitlar.insert_or_assign(yol, Kayit{boyut, degisme, resim});
}
