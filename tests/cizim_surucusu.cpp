// The program as a teacher runs it, minus the banner: the main window in the working directory,
// one press of "📊 Görseli Oluştur", and every message box written to standard output instead
// of waiting for a click. The tests that kill the program during a render and that run two
// programs in one folder start this, so that they need no way to click into a real window.
//
//   cizim_surucusu [--saat=HH:MM:SS] [--tur=K] [--baslik=T] [--kategoriler=C] [--degerler=V]
//                  [--grup-adlari=G] [--degerler-2=V] [--degerler-3=V] [--tohum=N] [--bos-kagit] [--bekle] [--adli-gecici] [--pdf] [--calisma]
//                  [--calisma-yazdir=P] [--sinif=N] [--verilen=V] [pictures]
//
// --saat stops the clock at that time of day; --tur picks a kind in the selector; --baslik,
// --kategoriler and --degerler replace the loaded title, names and values; --grup-adlari (a
// comma list, one name per data group), --degerler-2 and --degerler-3 set the data groups as the
// data-entry window stores them; --tohum seeds the
// column chart's colours; --bos-kagit ticks "📄 Boş Çalışma Kâğıdı"; --bekle waits for a line
// on standard input before the press; --adli-gecici writes the picture under a hidden temporary
// name, as on a system without files without a name (FAT, Windows); --pdf presses "📄 PDF Olarak
// Kaydet" after the picture, to look at its pages; --calisma then opens "✏️ Çalışma Kâğıdı
// Hazırla" and presses its "📄 PDF Olarak Kaydet"; --calisma-yazdir prints there, with the answer
// key ticked, two copies to the PDF file P, as a PDF printer would; --sinif and --verilen choose
// the worksheet's grade and given data (an item's text) first; the pictures (a comma list)
// are the ones chosen in the data-entry window (pictures are not kept in the database).

#include "calisma_penceresi.h"
#include "grafik_uygulamasi.h"
#include "hata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTime>
#include <QWidget>

#include <iostream>
#include <string>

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
        QString calisma_baskisi;
        etkilesim.yazdirma_sor = [&calisma_baskisi](QWidget*, QPrinter& yazici, int) {
            yazici.setOutputFormat(QPrinter::PdfFormat);
            yazici.setOutputFileName(calisma_baskisi);
            yazici.setCopyCount(2);
            return true;
        };

        QWidget root;
        GrafikUygulamasi grafik_uygulamasi(&root, etkilesim);
        bool bekle = false;
        bool pdf = false;
        bool calisma = false;
        int sinif = 0;
        QString verilen;
        for (const QString& arguman : QCoreApplication::arguments().mid(1)) {
            const QString deger = arguman.section(QLatin1Char('='), 1);
            if (arguman.startsWith(QStringLiteral("--saat="))) {
                const QTime saat = QTime::fromString(deger, QStringLiteral("HH:mm:ss"));
                grafik_uygulamasi.cizim_araclari.saat = [saat] { return saat; };
            } else if (arguman.startsWith(QStringLiteral("--tur="))) {
                if (grafik_uygulamasi.tur_secici->findText(deger) < 0) {
                    std::cerr << "Bilinmeyen tür: " << deger.toStdString() << std::endl;
                    return 2;
                }
                // As a click in the list does: the selector reacts to activation only.
                grafik_uygulamasi.tur_secici->setCurrentText(deger);
                emit grafik_uygulamasi.tur_secici->textActivated(deger);
            } else if (arguman.startsWith(QStringLiteral("--kategoriler="))) {
                grafik_uygulamasi.grafik_verileri[anahtar::kategoriler] = deger;
            } else if (arguman.startsWith(QStringLiteral("--tohum="))) {
                grafik_uygulamasi.cizim_araclari.rastgele.seed(deger.toUInt());
            } else if (arguman == QStringLiteral("--bos-kagit")) {
                grafik_uygulamasi.chk_bos_kagit->setChecked(true);
            } else if (arguman.startsWith(QStringLiteral("--baslik="))) {
                grafik_uygulamasi.grafik_verileri[anahtar::baslik] = deger;
            } else if (arguman.startsWith(QStringLiteral("--degerler="))) {
                grafik_uygulamasi.grafik_verileri[anahtar::degerler] = deger;
            } else if (arguman.startsWith(QStringLiteral("--grup-adlari="))) {
                grafik_uygulamasi.grafik_verileri[anahtar::grup_adlari] = deger;
            } else if (arguman.startsWith(QStringLiteral("--degerler-2="))) {
                grafik_uygulamasi.grafik_verileri[degerler_anahtari(1)] = deger;
            } else if (arguman.startsWith(QStringLiteral("--degerler-3="))) {
                grafik_uygulamasi.grafik_verileri[degerler_anahtari(2)] = deger;
            } else if (arguman == QStringLiteral("--adli-gecici")) {
                grafik_uygulamasi.cizim_araclari.yayimlama = Yayimlama::yeniden_adlandirma;
            } else if (arguman == QStringLiteral("--pdf")) {
                pdf = true;
            } else if (arguman == QStringLiteral("--calisma")) {
                calisma = true;
            } else if (arguman.startsWith(QStringLiteral("--calisma-yazdir="))) {
                calisma_baskisi = deger;
            } else if (arguman.startsWith(QStringLiteral("--sinif="))) {
                sinif = deger.toInt();
            } else if (arguman.startsWith(QStringLiteral("--verilen="))) {
                verilen = deger;
            } else if (arguman == QStringLiteral("--bekle")) {
                bekle = true;
            } else {
                grafik_uygulamasi.grafik_verileri[anahtar::dosyalar] = arguman;
            }
        }
        auto* olustur = root.findChild<QPushButton*>(QStringLiteral("btn_olustur"));
        if (!olustur) {
            std::cerr << "\"📊 Görseli Oluştur\" düğmesi bulunamadı" << std::endl;
            return 2;
        }
        if (bekle) {
            std::cout << "hazir" << std::endl;
            std::string satir;
            std::getline(std::cin, satir);
        }
        std::cout << "ciziliyor" << std::endl;
        olustur->click();
        if (pdf)
            grafik_uygulamasi.btn_pdf->click();
        if (calisma || !calisma_baskisi.isEmpty()) {
            grafik_uygulamasi.btn_calisma->click();
            auto* pencere = root.findChild<CalismaPenceresi*>();
            if (!pencere) {
                std::cerr << "Çalışma Kâğıdı penceresi açılmadı" << std::endl;
                return 2;
            }
            if (sinif > 0)
                pencere->sinif_secici->setValue(sinif);
            if (!verilen.isEmpty()) {
                const int yer = pencere->verilen_secici->findText(verilen);
                if (yer < 0) {
                    std::cerr << "Verilen seçilemedi: " << verilen.toStdString() << std::endl;
                    return 2;
                }
                pencere->verilen_secici->setCurrentIndex(yer);
            }
            if (calisma)
                pencere->btn_pdf->click();
            if (!calisma_baskisi.isEmpty()) {
                pencere->chk_cevap->setChecked(true);
                pencere->btn_yazdir->click();
            }
            pencere->close();
        }
        std::cout << "bitti" << std::endl;
        return 0;
    } catch (const Hata& e) {
        std::cerr << "Hata: " << e.mesaj().toStdString() << std::endl;
    }
    return 1;
}
