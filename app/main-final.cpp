#include "baslangic.h"
#include "ayarlar.h"
#include "cizim_hazirligi.h"
#include "gecici_dosya.h"
#include "klasor.h"
#include "grafik_uygulamasi.h"
#include "hata.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <QWidget>

#include <cstring>
#include <exception>
#include <optional>

int main(int argc, char** argv)
{
    // Outside the try, so that a failure after they were made can still show its box with them.
    std::optional<QApplication> uygulama;
    QTranslator qt_cevirisi;
    const auto uygulamayi_ac = [&] {
        if (uygulama)
            return;
        uygulama.emplace(argc, argv);
        // Qt's own dialogs and buttons (the file dialog, "Tamam") speak Turkish too.
        if (qt_cevirisi.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qt_cevirisi);
    };

    QString hata;
    try {
        standart_cikti_koruma();
        // The option without its folder is told as an empty folder name, never ignored.
        if (argc >= 2 && std::strcmp(argv[1], klasor_hatasi_secenegi) == 0)
            throw Hata(HataTuru::dosya, calisma_klasoru_hatasi(argc >= 3 ? QFile::decodeName(argv[2]) : QString()));
        acilis_resmini_kapat();
        if (ekran_var()) {
            // Qt comes up before the banner, which takes far longer, and the one-time set-up of
            // drawing runs on this thread, whose fonts describe the pictures, while the banner is
            // typed on another: the first picture is then drawn as fast as the later ones.
            uygulamayi_ac();
            karsilama_ekrani_yazilirken([] {
                try {
                    cizime_hazirlan();
                } catch (...) {
                    // The first picture does the rest of the set-up and reports what really fails.
                }
            });
        } else {
            karsilama_ekrani();
        }
        cikti_klasorunu_hazirla();
        // What a program killed while writing a picture left behind; files being written by a
        // program that runs now are held by it and stay.
        sahipsiz_gecicileri_sil(cikti_klasoru.toStdU16String());
        uygulamayi_ac();
        QWidget root;
        GrafikUygulamasi grafik_uygulamasi(&root);
        acilis_resmini_kapat();
        root.show();
        return QApplication::exec();
    } catch (const std::exception&) {
        hata = yakalanan_hata_metni();
    }

    // A teacher who started the program from a menu has no console to read: the box is what
    // tells them. Where Qt draws nowhere a person could see (tests draw offscreen), the box
    // would only wait for a click that never comes.
    const HataKutusu kutu = [&](QWidget* ust, const QString& baslik, const QString& metin) {
        if (!ekran_var())
            return;
        uygulamayi_ac();
        const QString platform = QGuiApplication::platformName();
        if (platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal"))
            QMessageBox::critical(ust, baslik, metin);
    };
    hata_goster(kutu, nullptr, hata, "Hata: ");
    return 1;
}
