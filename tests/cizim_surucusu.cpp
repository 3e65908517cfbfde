// The program as a teacher runs it, minus the banner: the main window in the working directory,
// one press of "📊 Görseli Oluştur", and every message box written to standard output instead
// of waiting for a click. The test that kills the program during a render starts this, so that
// it needs no way to click into a real window. An argument, if given, is the picture chosen in
// the data-entry window before the press (pictures are not kept in the database).

#include "grafik_uygulamasi.h"
#include "hata.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <iostream>

int main(int argc, char** argv)
{
    try {
        QApplication uygulama(argc, argv);
        const auto yaz = [](const char* tur) {
            return [tur](QWidget*, const QString& baslik, const QString& metin) {
                std::cout << tur << '|' << baslik.toStdString() << '|' << metin.toStdString() << std::endl;
            };
        };
        Etkilesim etkilesim;
        etkilesim.bilgi = yaz("bilgi");
        etkilesim.hata = yaz("hata");
        etkilesim.resim_sec = [](QWidget*) { return QString(); };

        QWidget root;
        GrafikUygulamasi grafik_uygulamasi(&root, etkilesim);
        if (argc > 1)
            grafik_uygulamasi.grafik_verileri[anahtar::dosyalar] = QString::fromLocal8Bit(argv[1]);
        auto* olustur = root.findChild<QPushButton*>(QStringLiteral("btn_olustur"));
        if (!olustur) {
            std::cerr << "\"📊 Görseli Oluştur\" düğmesi bulunamadı" << std::endl;
            return 2;
        }
        std::cout << "ciziliyor" << std::endl;
        olustur->click();
        std::cout << "bitti" << std::endl;
        return 0;
    } catch (const Hata& e) {
        std::cerr << "Hata: " << e.mesaj().toStdString() << std::endl;
    }
    return 1;
}
