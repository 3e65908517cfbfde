#include "veri_penceresi.h"

#include "veritabani.h"

VeriPenceresi::VeriPenceresi(QWidget* ust, const QString& secim, GrafikVerileri& veriler, Veritabani& conn,
                             const Etkilesim& etkilesim)
    : QDialog(ust)
    , m_secim(secim)
    , m_veriler(veriler)
    , m_conn(conn)
    , m_etkilesim(etkilesim)
{
    setWindowTitle(secim + QStringLiteral(" Ayarları"));
    resize(850, 650);
}
