#pragma once

#include <QImage>
#include <QString>

#include <map>

// The pictures a data set's rows are drawn with, each file looked at once and opened once: whether
// it exists when first asked, and its picture when first opened. The store a picture was drawn with
// keeps both, so that the picture can be described again as it was drawn (for its PDF or the
// printer) after its files have changed or gone.
class ResimDeposu {
public:
    // Whether `yol` names a file to draw with: the answer of the first time it was asked.
    bool var_mi(const QString& yol);

    // The picture at `yol` as resim_ac opens it, decoded the first time only. Throws Hata as
    // resim_ac does, and for a file that was there when first asked and is gone now.
    QImage ac(const QString& yol);

private:
    std::map<QString, bool> m_varlik;
    std::map<QString, QImage> m_resimler;
};
