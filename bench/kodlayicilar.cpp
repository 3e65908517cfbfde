#include "kodlayicilar.h"

#include "png/kendi_deflate.h"

#define ZLIB_CONST
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>

namespace {

// Bytes handed to zlib at a time: its counters are 32 bits wide.
constexpr std::size_t zlib_adimi = std::size_t(1) << 30;

// A library's output is made in a buffer the encoder keeps and copied out at its exact size,
// so that a band's piece does not hold the worst case's memory while it waits for the writer.
// The library's state cannot be copied, so neither can an encoder.
class KutuphaneKodlayicisi : public DeflateKodlayici {
public:
    KutuphaneKodlayicisi() = default;
    KutuphaneKodlayicisi(const KutuphaneKodlayicisi&) = delete;
    KutuphaneKodlayicisi& operator=(const KutuphaneKodlayicisi&) = delete;

protected:
    std::uint8_t* tampon(std::size_t en_az)
    {
        if (m_tampon.size() < en_az)
            m_tampon.resize(en_az);
        return m_tampon.data();
    }
    std::size_t tampon_boyu() const { return m_tampon.size(); }

private:
    std::vector<std::uint8_t> m_tampon;
};

// zlib ends each piece with a sync flush: the blocks so far, then an empty stored block.
class ZlibKodlayici final : public KutuphaneKodlayicisi {
public:
    ZlibKodlayici(int duzey, int strateji)
    {
        // A raw deflate stream (negative window bits): the pieces carry no header of their own.
        if (deflateInit2(&m_z, duzey, Z_DEFLATED, -15, 8, strateji) != Z_OK)
            throw std::bad_alloc();
    }
    ~ZlibKodlayici() override { deflateEnd(&m_z); }

    ZlibParcasi sikistir(const std::uint8_t* veri, std::size_t n) override
    {
        ZlibParcasi parca;
        parca.uzunluk = n;
        if (n == 0)
            return parca;
        deflateReset(&m_z);
        std::size_t verilen = 0;
        std::size_t yazilan = 0;
        tampon(deflateBound(&m_z, uLong(std::min(n, zlib_adimi))) + 64);
        for (;;) {
            if (m_z.avail_in == 0 && verilen < n) {
                const std::size_t adim = std::min(n - verilen, zlib_adimi);
                m_z.next_in = veri + verilen;
                m_z.avail_in = uInt(adim);
                parca.adler = std::uint32_t(adler32_z(parca.adler, veri + verilen, adim));
                verilen += adim;
            }
            if (yazilan == tampon_boyu())
                tampon(2 * tampon_boyu());
            m_z.next_out = tampon(0) + yazilan;
            m_z.avail_out = uInt(std::min<std::size_t>(tampon_boyu() - yazilan, UINT_MAX));
            const bool son = verilen == n;
            const int sonuc = deflate(&m_z, son ? Z_SYNC_FLUSH : Z_NO_FLUSH);
            yazilan = std::size_t(m_z.next_out - tampon(0));
            if (sonuc != Z_OK && sonuc != Z_BUF_ERROR)
                throw std::logic_error("zlib could not compress a piece");
            // The flush is complete once zlib leaves room in the output.
            if (son && m_z.avail_in == 0 && m_z.avail_out != 0)
                break;
        }
        parca.bloklar.assign(tampon(0), tampon(0) + yazilan);
        return parca;
    }

private:
    z_stream m_z{};
};

// libdeflate compresses a whole buffer into a whole stream, whose last block is marked final
// and may end inside a byte. zlib's inflate, asked to stop after every block, finds where that
// block begins and how many bits of its last byte are left; the mark is cleared, and an empty
// stored block after the block's end brings the piece to a byte boundary. The walk decodes the
// piece once more; no option of libdeflate leaves the last block open.
class LibdeflateKodlayici final : public KutuphaneKodlayicisi {
public:
    explicit LibdeflateKodlayici(int duzey)
        : m_kodlayici(libdeflate_alloc_compressor(duzey))
    {
        if (!m_kodlayici)
            throw std::bad_alloc();
        if (inflateInit2(&m_z, -15) != Z_OK) {
            libdeflate_free_compressor(m_kodlayici);
            throw std::bad_alloc();
        }
        m_cop.resize(std::size_t(1) << 16);
    }
    ~LibdeflateKodlayici() override
    {
        inflateEnd(&m_z);
        libdeflate_free_compressor(m_kodlayici);
    }

    ZlibParcasi sikistir(const std::uint8_t* veri, std::size_t n) override
    {
        ZlibParcasi parca;
        parca.uzunluk = n;
        if (n == 0)
            return parca;
        parca.adler = libdeflate_adler32(1, veri, n);
        const std::size_t sinir = libdeflate_deflate_compress_bound(m_kodlayici, n);
        const std::size_t m = libdeflate_deflate_compress(m_kodlayici, veri, n, tampon(sinir), sinir);
        if (m == 0)
            throw std::logic_error("libdeflate could not compress a piece");
        parca.bloklar.assign(tampon(0), tampon(0) + m);
        son_blogu_ac(parca.bloklar);
        return parca;
    }

private:
    void son_blogu_ac(std::vector<std::uint8_t>& akis)
    {
        inflateReset(&m_z);
        m_z.next_in = akis.data();
        m_z.avail_in = uInt(akis.size());
        std::size_t blok_basi = 0; // bit at which the block being decoded begins
        int kalan_bit = -1;        // unused bits of the last byte, once the final block is done
        while (kalan_bit < 0) {
            m_z.next_out = m_cop.data();
            m_z.avail_out = uInt(m_cop.size());
            const int sonuc = inflate(&m_z, Z_BLOCK);
            if (sonuc != Z_OK)
                throw std::logic_error("libdeflate's stream does not decode");
            if (!(m_z.data_type & 128))
                continue; // the output was full inside a block
            // The bits inflate holds but has not used lie just before `next_in`.
            const std::size_t bit = std::size_t(m_z.next_in - akis.data()) * 8 - std::size_t(m_z.data_type & 63);
            if (m_z.data_type & 64)
                kalan_bit = int(akis.size() * 8 - bit);
            else
                blok_basi = bit;
        }
        if (kalan_bit > 7)
            throw std::logic_error("libdeflate's stream goes on after its final block");
        akis[blok_basi / 8] &= std::uint8_t(~(1u << (blok_basi % 8)));
        akis.back() &= std::uint8_t(0xFFu >> kalan_bit);
        // The stored block's three header bits are zeros: they fit in what is left of the last
        // byte, or take one more byte of zeros, whose rest pads it.
        if (kalan_bit < 3)
            akis.push_back(0x00);
        akis.insert(akis.end(), {0x00, 0x00, 0xFF, 0xFF});
    }

    libdeflate_compressor* m_kodlayici;
    z_stream m_z{};
    std::vector<std::uint8_t> m_cop; // inflate's output, looked at no further
};

} // namespace

const char* sikistirici_adi(Sikistirici tur)
{
    switch (tur) {
    case Sikistirici::kendi:
        return "kendi";
    case Sikistirici::zlib_rle:
        return "zlib_rle";
    case Sikistirici::zlib_6:
        return "zlib_6";
    case Sikistirici::libdeflate_1:
        return "libdeflate_1";
    case Sikistirici::libdeflate_6:
        return "libdeflate_6";
    }
    return "?";
}

std::unique_ptr<DeflateKodlayici> deflate_kodlayici(Sikistirici tur)
{
    switch (tur) {
    case Sikistirici::kendi:
        return kendi_kodlayici();
    case Sikistirici::zlib_rle:
        return std::make_unique<ZlibKodlayici>(1, Z_RLE);
    case Sikistirici::zlib_6:
        return std::make_unique<ZlibKodlayici>(6, Z_DEFAULT_STRATEGY);
    case Sikistirici::libdeflate_1:
        return std::make_unique<LibdeflateKodlayici>(1);
    case Sikistirici::libdeflate_6:
        return std::make_unique<LibdeflateKodlayici>(6);
    }
    throw std::invalid_argument("unknown deflate encoder");
}

KodlayiciUretici kodlayici_uretici(Sikistirici tur)
{
    return [tur] { return deflate_kodlayici(tur); };
}

std::vector<std::uint8_t> zlib_sikistir(const std::uint8_t* veri, std::size_t n, Sikistirici tur,
                                        std::size_t parca_boyu)
{
    const std::unique_ptr<DeflateKodlayici> kodlayici = deflate_kodlayici(tur);
    parca_boyu = std::max<std::size_t>(parca_boyu, 1);
    std::vector<std::uint8_t> akis;
    ZlibBirlestirici birlestirici([&](std::initializer_list<std::span<const std::uint8_t>> parcalar) {
        for (const std::span<const std::uint8_t> p : parcalar)
            akis.insert(akis.end(), p.begin(), p.end());
    });
    for (std::size_t bas = 0; bas < n; bas += parca_boyu)
        birlestirici.ekle(kodlayici->sikistir(veri + bas, std::min(parca_boyu, n - bas)));
    birlestirici.bitir();
    return akis;
}
