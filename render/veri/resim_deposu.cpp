#include "resim_deposu.h"

#include "hata.h"
#include "resim_acma.h"

#include <QFileInfo>

bool ResimDeposu::var_mi(const QString& yol)
{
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
    return m_resimler.emplace(yol, resim_ac(yol)).first->second;
}
