#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

// Pictures the stores of one program opened before, each under its file's path, size and time of
// change, so that a press drawing with the same files again does not decode them again (decoding
// and shrinking a photo takes longer than drawing the picture); a file changed since is opened
// anew. At most en_cok entries are kept.
class AcilmisResimler {
public:
    static constexpr std::size_t en_cok = 64;

    std::optional<QImage> bul(const QString& yol, qint64 boyut, const QDateTime& degisme) const;
    void koy(const QString& yol, qint64 boyut, const QDateTime& degisme, const QImage& resim);

private:
    struct Kayit {
        qint64 boyut = 0;
        QDateTime degisme;
        QImage resim;
    };
    mutable std::mutex m_kilit;
    std::map<QString, Kayit> m_kayitlar;
};

// The pictures a data set's rows are drawn with, each file looked at once and opened once: whether
// it exists when first asked, and its picture when first opened. The store a picture was drawn with
// keeps both, so that the picture can be described again as it was drawn (for its PDF or the
// printer) after its files have changed or gone.
class ResimDeposu {
public:
    // With `acilmis`, a picture opened before from the same unchanged file is taken from there, and
    // one opened here is kept there.
    explicit ResimDeposu(std::shared_ptr<AcilmisResimler> acilmis = nullptr) : m_acilmis(std::move(acilmis)) {}

    // Whether `yol` names a file to draw with: the answer of the first time it was asked.
    bool var_mi(const QString& yol);

    // The picture at `yol` as resim_ac opens it, decoded the first time only. Throws Hata as
    // resim_ac does, and for a file that was there when first asked and is gone now.
    QImage ac(const QString& yol);

private:
    std::map<QString, bool> m_varlik;
    std::map<QString, QImage> m_resimler;
    std::shared_ptr<AcilmisResimler> m_acilmis;
};
