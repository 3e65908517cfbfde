#include "baslangic.h"
#include "klasor.h"
#include "grafik_uygulamasi.h"
#include "hata.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    try {
        standart_cikti_koruma();
        acilis_resmini_kapat();
        karsilama_ekrani();
        cikti_klasorunu_hazirla();
        QApplication uygulama(argc, argv);
        // Qt's own dialogs and buttons (the file dialog, "Tamam") speak Turkish too.
        QTranslator qt_cevirisi;
        if (qt_cevirisi.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qt_cevirisi);
        QWidget root;
        GrafikUygulamasi grafik_uygulamasi(&root);
        acilis_resmini_kapat();
        root.show();
        return QApplication::exec();
    } catch (const Hata& e) {
        std::cerr << "Hata: " << e.mesaj().toStdString() << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "Hata: " << e.what() << std::endl;
    }
    return 1;
}
