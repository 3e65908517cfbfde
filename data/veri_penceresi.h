#pragma once

#include "ayarlar.h"
#include "etkilesim.h"

#include <QDialog>

class Veritabani;

// The data-entry window for one kind: edits the settings record and saves it.
class VeriPenceresi : public QDialog {
public:
    VeriPenceresi(QWidget* ust, const QString& secim, GrafikVerileri& veriler, Veritabani& conn,
                  const Etkilesim& etkilesim);

private:
    QString m_secim;
    GrafikVerileri& m_veriler;
    Veritabani& m_conn;
    const Etkilesim& m_etkilesim;
};
