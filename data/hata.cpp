/*
 * Writes faults to the console and a box, and turns a caught exception into text.
 */
#include "hata.h"

#include <exception>
#include <iostream>

void hata_goster(const HataKutusu& kutu, QWidget* ust, const QString& metin, const char* konsol_oneki)
{
    std::cerr << konsol_oneki << metin.toStdString() << std::endl;
    if (kutu)
        kutu(ust, QStringLiteral("Hata"), metin);
}

QString yakalanan_hata_metni()
{
    try {
        // With no exception being handled, this calls std::terminate.
        throw;
    } catch (const Hata& e) {
        return e.mesaj();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}
