#include "png/kendi_deflate.h"

#include <QtEndian>

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

// The program's own deflate encoder. zlib spends most of its time on bytes that are not worth
// it here: its hash tables slide and its checksum runs over every byte, while a picture of this
// program, once filtered, is mostly long runs of zeros (rows that repeat the row above) and of
// one colour. This encoder takes a run in a few instructions per 32 bytes and searches hash
// chains only in the rest; the checksum is libdeflate's vectorized Adler-32.

constexpr int en_kisa_eslesme = 3;     // bytes, the shortest match deflate has
constexpr int en_uzun_eslesme = 258;   // bytes, the longest
constexpr int pencere = 32768;         // bytes a match may reach back
constexpr int hash_bitleri = 15;
// Measured on the default frequency table, shape graph and the 100-category chart: 4 candidates
// make the files 4 %, 12 % and 2 % larger than 16 do, 64 make them 1 %, 2 % and 5 % smaller for
// a fifth more time on the chart.
constexpr int zincir_siniri = 16;      // candidates tried per position
constexpr int yeterli_eslesme = 128;   // bytes: a match this long ends the search
constexpr int ekleme_siniri = 16;      // bytes: positions inside longer matches are not indexed
constexpr int kosu_esigi = 16;         // bytes of one repeated byte taken without searching
constexpr std::size_t blok_sembolu = std::size_t(1) << 16; // symbols per Huffman block
// Positions are ints: a longer piece is compressed as stretches of this many bytes, each on its own.
constexpr std::size_t en_uzun_bolum = std::size_t(1) << 30;
// A piece this short is stored as it is: building its Huffman codes costs microseconds, more than
// compressing it could save. The program's pieces, bands of a picture's rows, are never this short.
constexpr std::size_t kisa_parca = 64;

constexpr int harf_alfabesi = 286;     // literals, end of block, length codes
constexpr int mesafe_alfabesi = 30;
constexpr int blok_sonu = 256;
constexpr int en_uzun_kod = 15;        // bits, for literal/length and distance codes
constexpr int en_uzun_uzunluk_kodu = 7; // bits, for the code-length alphabet

// The symbols of the code-length alphabet in the order the block header stores them.
constexpr std::array<uint8_t, 19> uzunluk_kodu_sirasi{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

struct UzunlukKodu {
    uint16_t kod;   // 0..28, added to 257
    uint8_t ek_bit;
    uint16_t taban;
};

// Length 3..258 to its code, extra bits and base (RFC 1951, 3.2.5).
const std::array<UzunlukKodu, en_uzun_eslesme + 1>& uzunluk_kodlari()
{
    static const auto tablo = [] {
        std::array<UzunlukKodu, en_uzun_eslesme + 1> t{};
        int taban = en_kisa_eslesme;
        for (int kod = 0; kod < 28; ++kod) {
            const int ek = kod < 8 ? 0 : (kod - 4) / 4;
            for (int u = taban; u < taban + (1 << ek) && u < en_uzun_eslesme; ++u)
                t[std::size_t(u)] = {uint16_t(kod), uint8_t(ek), uint16_t(taban)};
            taban += 1 << ek;
        }
        t[en_uzun_eslesme] = {28, 0, en_uzun_eslesme};
        return t;
    }();
    return tablo;
}

// Distance 1..32768 to its code (0..29); the extra bits are (code / 2 - 1) from code 4 on.
inline int mesafe_kodu(int mesafe)
{
    if (mesafe <= 4)
        return mesafe - 1;
    const int b = 31 - __builtin_clz(unsigned(mesafe - 1));
    return 2 * b + (((mesafe - 1) >> (b - 1)) & 1);
}

inline int mesafe_ek_biti(int kod) { return kod < 4 ? 0 : kod / 2 - 1; }
inline int mesafe_tabani(int kod) { return kod < 4 ? kod + 1 : ((2 + (kod & 1)) << (kod / 2 - 1)) + 1; }

// Deflate's bits go out least significant first.
class BitYazici {
public:
    explicit BitYazici(std::vector<uint8_t>& cikti)
        : m_cikti(cikti)
    {
    }

    // At most 32 bits at a time.
    void yaz(uint32_t deger, int bit)
    {
        m_tampon |= uint64_t(deger) << m_dolu;
        m_dolu += bit;
        if (m_dolu >= 32) {
            const std::size_t n = m_cikti.size();
            m_cikti.resize(n + 4);
            const uint32_t kelime = qToLittleEndian(uint32_t(m_tampon));
            std::memcpy(m_cikti.data() + n, &kelime, 4);
            m_tampon >>= 32;
            m_dolu -= 32;
        }
    }

    // Pads the last byte with zero bits.
    void bayta_hizala()
    {
        while (m_dolu > 0) {
            m_cikti.push_back(uint8_t(m_tampon));
            m_tampon >>= 8;
            m_dolu = std::max(m_dolu - 8, 0);
        }
        m_tampon = 0;
    }

private:
    std::vector<uint8_t>& m_cikti;
    uint64_t m_tampon = 0;
    int m_dolu = 0;
};

// Huffman code lengths of at most `en_uzun` bits for the symbols that occur; the others get 0.
// Optimal lengths by Moffat and Katajainen's in-place method, then the deepest codes are moved
// up until the lengths fit (the Kraft sum stays exactly 1).
void kod_uzunluklari(const uint32_t* siklik, int n, int en_uzun, uint8_t* uzunluk)
{
    struct Oge {
        uint32_t siklik;
        uint16_t sembol;
    };
    std::array<Oge, 288> ogeler;
    int m = 0;
    for (int i = 0; i < n; ++i) {
        uzunluk[i] = 0;
        if (siklik[i])
            ogeler[std::size_t(m++)] = {siklik[i], uint16_t(i)};
    }
    if (m == 0)
        return;
    if (m == 1) {
        uzunluk[ogeler[0].sembol] = 1;
        return;
    }
    std::sort(ogeler.begin(), ogeler.begin() + m,
              [](const Oge& a, const Oge& b) { return a.siklik != b.siklik ? a.siklik < b.siklik : a.sembol < b.sembol; });

    std::array<uint32_t, 288> a;
    for (int i = 0; i < m; ++i)
        a[std::size_t(i)] = ogeler[std::size_t(i)].siklik;
    a[0] += a[1];
    int kok = 0, yaprak = 2;
    for (int sonraki = 1; sonraki < m - 1; ++sonraki) {
        if (yaprak >= m || a[std::size_t(kok)] < a[std::size_t(yaprak)]) {
            a[std::size_t(sonraki)] = a[std::size_t(kok)];
            a[std::size_t(kok++)] = uint32_t(sonraki);
        } else {
            a[std::size_t(sonraki)] = a[std::size_t(yaprak++)];
        }
        if (yaprak >= m || (kok < sonraki && a[std::size_t(kok)] < a[std::size_t(yaprak)])) {
            a[std::size_t(sonraki)] += a[std::size_t(kok)];
            a[std::size_t(kok++)] = uint32_t(sonraki);
        } else {
            a[std::size_t(sonraki)] += a[std::size_t(yaprak++)];
        }
    }
    a[std::size_t(m - 2)] = 0;
    for (int sonraki = m - 3; sonraki >= 0; --sonraki)
        a[std::size_t(sonraki)] = a[a[std::size_t(sonraki)]] + 1;
    int bos = 1, kullanilan = 0, derinlik = 0;
    kok = m - 2;
    int sonraki = m - 1;
    while (bos > 0) {
        while (kok >= 0 && int(a[std::size_t(kok)]) == derinlik) {
            ++kullanilan;
            --kok;
        }
        while (bos > kullanilan) {
            a[std::size_t(sonraki--)] = uint32_t(derinlik);
            --bos;
        }
        bos = 2 * kullanilan;
        ++derinlik;
        kullanilan = 0;
    }

    std::array<int, 290> sayi{};
    for (int i = 0; i < m; ++i)
        ++sayi[std::min<std::size_t>(a[std::size_t(i)], 289)];
    for (int l = en_uzun + 1; l < int(sayi.size()); ++l) {
        sayi[std::size_t(en_uzun)] += sayi[std::size_t(l)];
        sayi[std::size_t(l)] = 0;
    }
    uint32_t toplam = 0;
    for (int l = en_uzun; l > 0; --l)
        toplam += uint32_t(sayi[std::size_t(l)]) << (en_uzun - l);
    while (toplam != (1u << en_uzun)) {
        --sayi[std::size_t(en_uzun)];
        for (int l = en_uzun - 1; l > 0; --l)
            if (sayi[std::size_t(l)]) {
                --sayi[std::size_t(l)];
                sayi[std::size_t(l + 1)] += 2;
                break;
            }
        --toplam;
    }
    // The most frequent symbols (the end of the sorted list) get the shortest codes.
    int j = m;
    for (int l = 1; l <= en_uzun; ++l)
        for (int k = sayi[std::size_t(l)]; k > 0; --k)
            uzunluk[ogeler[std::size_t(--j)].sembol] = uint8_t(l);
}

// Gives a code of a single symbol a second one, so that every code is complete.
void tamamla(uint32_t* siklik, int n)
{
    int kullanilan = 0;
    for (int i = 0; i < n; ++i)
        kullanilan += siklik[i] != 0;
    for (int i = 0; i < n && kullanilan < 2; ++i)
        if (!siklik[i]) {
            siklik[i] = 1;
            ++kullanilan;
        }
}

// Canonical codes for the lengths, bit-reversed as deflate writes them.
void kodlari_kur(const uint8_t* uzunluk, int n, uint16_t* kod)
{
    std::array<int, en_uzun_kod + 1> sayi{};
    for (int i = 0; i < n; ++i)
        ++sayi[uzunluk[i]];
    sayi[0] = 0;
    std::array<uint32_t, en_uzun_kod + 1> sonraki{};
    uint32_t k = 0;
    for (int b = 1; b <= en_uzun_kod; ++b) {
        k = (k + uint32_t(sayi[std::size_t(b - 1)])) << 1;
        sonraki[std::size_t(b)] = k;
    }
    for (int i = 0; i < n; ++i) {
        const int l = uzunluk[i];
        if (!l)
            continue;
        uint32_t c = sonraki[std::size_t(l)]++;
        uint32_t ters = 0;
        for (int b = 0; b < l; ++b, c >>= 1)
            ters = (ters << 1) | (c & 1);
        kod[i] = uint16_t(ters);
    }
}

// A literal (mesafe 0) or a match of `deger` bytes `mesafe` back.
struct Sembol {
    uint16_t deger;
    uint16_t mesafe;
};

// Turns runs of one byte and hash-chain matches into dynamic Huffman blocks.
class KendiKodlayici final : public DeflateKodlayici {
public:
    KendiKodlayici()
        : m_bas(std::size_t(1) << hash_bitleri, -1)
        , m_onceki(pencere)
    {
        m_semboller.reserve(blok_sembolu);
    }

    ZlibParcasi sikistir(const uint8_t* veri, std::size_t n) override
    {
        ZlibParcasi parca;
        parca.uzunluk = n;
        parca.adler = libdeflate_adler32(1, veri, n);
        if (n > 0 && n <= kisa_parca) {
            BitYazici b(parca.bloklar);
            b.yaz(0, 3); // not final, stored
            b.bayta_hizala();
            b.yaz(uint32_t(n), 16);
            b.yaz(uint32_t(~n & 0xFFFF), 16);
            parca.bloklar.insert(parca.bloklar.end(), veri, veri + n);
            return parca;
        }
        // The pictures compress to a fiftieth or less; most of the guess is never touched.
        parca.bloklar.reserve(n / 64 + 1024);
        for (std::size_t bas = 0; bas < n; bas += en_uzun_bolum) {
            basla(parca.bloklar);
            const int son = int(std::min(n - bas, en_uzun_bolum));
            eslestir(veri + bas, son);
            bitir();
            m_taban += son;
        }
        return parca;
    }

private:
    // Starts a stretch whose deflate blocks are appended to `cikti`.
    void basla(std::vector<uint8_t>& cikti)
    {
        m_bitler.emplace(cikti);
        // The hash heads hold positions past `m_taban`, which moves on past every stretch, so an
        // earlier stretch's heads read as negative without clearing the 128 KB table: clearing it
        // cost more than a small piece's matching. It is cleared only before the sum could overflow.
        if (m_taban > std::numeric_limits<int>::max() - int(en_uzun_bolum)) {
            std::fill(m_bas.begin(), m_bas.end(), -1);
            m_taban = 0;
        }
        sikliklari_sifirla();
    }

    // The bytes v[0 .. son), each matched against the ones before it.
    void eslestir(const uint8_t* v, int son)
    {
        int p = 0;
        while (p < son) {
            const int kalan = std::min(son - p, en_uzun_eslesme);
            int en_iyi = 0;
            int en_iyi_mesafe = 1;
            if (p > 0) {
                en_iyi = ayni_bayt(v + p, v[p - 1], kalan);
                if (en_iyi >= kosu_esigi) {
                    eslesme(en_iyi, 1);
                    p += en_iyi;
                    continue;
                }
            }
            if (son - p >= 4) {
                uint32_t dort;
                std::memcpy(&dort, v + p, 4);
                const std::size_t h = karma(dort);
                int aday = m_bas[h] - m_taban;
                m_bas[h] = p + m_taban;
                m_onceki[std::size_t(p) & (pencere - 1)] = aday;
                const int sinir = p - pencere;
                for (int zincir = zincir_siniri; aday > sinir && aday >= 0 && zincir > 0 && en_iyi < kalan; --zincir) {
                    uint32_t aday_dort;
                    std::memcpy(&aday_dort, v + aday, 4);
                    if (aday_dort == dort && v[aday + en_iyi] == v[p + en_iyi]) {
                        const int u = ortak_uzunluk(v + aday, v + p, kalan);
                        if (u > en_iyi) {
                            en_iyi = u;
                            en_iyi_mesafe = p - aday;
                            if (u >= yeterli_eslesme)
                                break;
                        }
                    }
                    const int sonraki = m_onceki[std::size_t(aday) & (pencere - 1)];
                    if (sonraki >= aday)
                        break;
                    aday = sonraki;
                }
            }
            if (en_iyi >= 4 || (en_iyi == en_kisa_eslesme && en_iyi_mesafe == 1)) {
                eslesme(en_iyi, en_iyi_mesafe);
                // Positions inside a long match would only lengthen the chains.
                const int ekle_son = std::min(p + std::min(en_iyi, ekleme_siniri), son - 3);
                for (int q = p + 1; q < ekle_son; ++q)
                    ekle(v, q);
                p += en_iyi;
            } else {
                harf(v[p]);
                ++p;
            }
        }
    }

    // Ends the stretch's last block and pads it to a whole byte with an empty stored block, so
    // that the next blocks can follow it byte for byte.
    void bitir()
    {
        blok_yaz();
        BitYazici& b = *m_bitler;
        b.yaz(0, 3); // not final, stored
        b.bayta_hizala();
        b.yaz(0x0000, 16);
        b.yaz(0xFFFF, 16);
        m_bitler.reset();
    }

    static std::size_t karma(uint32_t dort) { return (dort * 2654435761u) >> (32 - hash_bitleri); }

    void ekle(const uint8_t* v, int q)
    {
        uint32_t dort;
        std::memcpy(&dort, v + q, 4);
        const std::size_t h = karma(dort);
        m_onceki[std::size_t(q) & (pencere - 1)] = m_bas[h] - m_taban;
        m_bas[h] = q + m_taban;
    }

    // How many of the first `n` bytes at `p` equal `b`.
    static int ayni_bayt(const uint8_t* p, uint8_t b, int n)
    {
        const uint64_t desen = 0x0101010101010101ull * b;
        int i = 0;
        // Most runs are long: 32 bytes a step until one differs, then 8 to find which.
        for (; i + 32 <= n; i += 32) {
            uint64_t k[4];
            std::memcpy(k, p + i, 32);
            if (((k[0] ^ desen) | (k[1] ^ desen) | (k[2] ^ desen) | (k[3] ^ desen)) != 0)
                break;
        }
        for (; i + 8 <= n; i += 8) {
            uint64_t kelime;
            std::memcpy(&kelime, p + i, 8);
            if (const uint64_t fark = kelime ^ desen)
                return i + (__builtin_ctzll(qToLittleEndian(fark)) >> 3);
        }
        while (i < n && p[i] == b)
            ++i;
        return i;
    }

    static int ortak_uzunluk(const uint8_t* a, const uint8_t* b, int n)
    {
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (const uint64_t fark = x ^ y)
                return i + (__builtin_ctzll(qToLittleEndian(fark)) >> 3);
        }
        while (i < n && a[i] == b[i])
            ++i;
        return i;
    }

    void harf(uint8_t c)
    {
        m_semboller.push_back({c, 0});
        ++m_harf_sikligi[c];
        if (m_semboller.size() == blok_sembolu)
            blok_yaz();
    }

    void eslesme(int uzunluk, int mesafe)
    {
        m_semboller.push_back({uint16_t(uzunluk), uint16_t(mesafe)});
        ++m_harf_sikligi[std::size_t(257 + uzunluk_kodlari()[std::size_t(uzunluk)].kod)];
        ++m_mesafe_sikligi[std::size_t(mesafe_kodu(mesafe))];
        if (m_semboller.size() == blok_sembolu)
            blok_yaz();
    }

    void sikliklari_sifirla()
    {
        m_harf_sikligi.fill(0);
        m_mesafe_sikligi.fill(0);
        m_semboller.clear();
    }

    // Writes the symbols gathered so far as one dynamic Huffman block (never the final one).
    void blok_yaz()
    {
        if (m_semboller.empty())
            return;
        BitYazici& b = *m_bitler;
        m_harf_sikligi[blok_sonu] = 1;
        tamamla(m_harf_sikligi.data(), harf_alfabesi);
        tamamla(m_mesafe_sikligi.data(), mesafe_alfabesi);
        std::array<uint8_t, harf_alfabesi> harf_uzunlugu;
        std::array<uint8_t, mesafe_alfabesi> mesafe_uzunlugu;
        kod_uzunluklari(m_harf_sikligi.data(), harf_alfabesi, en_uzun_kod, harf_uzunlugu.data());
        kod_uzunluklari(m_mesafe_sikligi.data(), mesafe_alfabesi, en_uzun_kod, mesafe_uzunlugu.data());
        std::array<uint16_t, harf_alfabesi> harf_kodu{};
        std::array<uint16_t, mesafe_alfabesi> mesafe_kodu_{};
        kodlari_kur(harf_uzunlugu.data(), harf_alfabesi, harf_kodu.data());
        kodlari_kur(mesafe_uzunlugu.data(), mesafe_alfabesi, mesafe_kodu_.data());

        int hlit = harf_alfabesi;
        while (hlit > 257 && !harf_uzunlugu[std::size_t(hlit - 1)])
            --hlit;
        int hdist = mesafe_alfabesi;
        while (hdist > 1 && !mesafe_uzunlugu[std::size_t(hdist - 1)])
            --hdist;

        // Both length lists, run-length coded with the symbols 16 (repeat), 17 and 18 (zeros).
        std::array<uint8_t, harf_alfabesi + mesafe_alfabesi> uzunluklar;
        std::copy_n(harf_uzunlugu.begin(), hlit, uzunluklar.begin());
        std::copy_n(mesafe_uzunlugu.begin(), hdist, uzunluklar.begin() + hlit);
        const int toplam = hlit + hdist;
        struct UzunlukSembolu {
            uint8_t sembol;
            uint8_t ek;
        };
        std::vector<UzunlukSembolu> rle;
        rle.reserve(std::size_t(toplam));
        std::array<uint32_t, 19> rle_sikligi{};
        for (int i = 0; i < toplam;) {
            const uint8_t l = uzunluklar[std::size_t(i)];
            int tekrar = 1;
            while (i + tekrar < toplam && uzunluklar[std::size_t(i + tekrar)] == l)
                ++tekrar;
            i += tekrar;
            if (l == 0) {
                while (tekrar >= 11) {
                    const int k = std::min(tekrar, 138);
                    rle.push_back({18, uint8_t(k - 11)});
                    tekrar -= k;
                }
                if (tekrar >= 3) {
                    rle.push_back({17, uint8_t(tekrar - 3)});
                    tekrar = 0;
                }
            } else {
                rle.push_back({l, 0});
                --tekrar;
                while (tekrar >= 3) {
                    const int k = std::min(tekrar, 6);
                    rle.push_back({16, uint8_t(k - 3)});
                    tekrar -= k;
                }
            }
            while (tekrar-- > 0)
                rle.push_back({l, 0});
        }
        for (const UzunlukSembolu& r : rle)
            ++rle_sikligi[r.sembol];
        tamamla(rle_sikligi.data(), 19);
        std::array<uint8_t, 19> rle_uzunlugu;
        std::array<uint16_t, 19> rle_kodu{};
        kod_uzunluklari(rle_sikligi.data(), 19, en_uzun_uzunluk_kodu, rle_uzunlugu.data());
        kodlari_kur(rle_uzunlugu.data(), 19, rle_kodu.data());
        int hclen = 19;
        while (hclen > 4 && !rle_uzunlugu[uzunluk_kodu_sirasi[std::size_t(hclen - 1)]])
            --hclen;

        b.yaz(0, 1); // not final
        b.yaz(2, 2); // dynamic Huffman codes
        b.yaz(uint32_t(hlit - 257), 5);
        b.yaz(uint32_t(hdist - 1), 5);
        b.yaz(uint32_t(hclen - 4), 4);
        for (int i = 0; i < hclen; ++i)
            b.yaz(rle_uzunlugu[uzunluk_kodu_sirasi[std::size_t(i)]], 3);
        for (const UzunlukSembolu& r : rle) {
            b.yaz(rle_kodu[r.sembol], rle_uzunlugu[r.sembol]);
            if (r.sembol == 16)
                b.yaz(r.ek, 2);
            else if (r.sembol == 17)
                b.yaz(r.ek, 3);
            else if (r.sembol == 18)
                b.yaz(r.ek, 7);
        }

        const auto& uzunluk_tablosu = uzunluk_kodlari();
        for (const Sembol& s : m_semboller) {
            if (s.mesafe == 0) {
                b.yaz(harf_kodu[s.deger], harf_uzunlugu[s.deger]);
                continue;
            }
            const UzunlukKodu& u = uzunluk_tablosu[s.deger];
            const std::size_t uk = std::size_t(257 + u.kod);
            b.yaz(harf_kodu[uk] | (uint32_t(s.deger - u.taban) << harf_uzunlugu[uk]), harf_uzunlugu[uk] + u.ek_bit);
            const int mk = mesafe_kodu(s.mesafe);
            const int ek = mesafe_ek_biti(mk);
            b.yaz(mesafe_kodu_[std::size_t(mk)] | (uint32_t(s.mesafe - mesafe_tabani(mk)) << mesafe_uzunlugu[std::size_t(mk)]),
                  mesafe_uzunlugu[std::size_t(mk)] + ek);
        }
        b.yaz(harf_kodu[blok_sonu], harf_uzunlugu[blok_sonu]);
        sikliklari_sifirla();
    }

    std::vector<int> m_bas;    // newest position of each hash, plus m_taban
    int m_taban = 0;           // where this stretch's positions start in m_bas
    std::vector<int> m_onceki; // the position before it with the same hash, by position mod window
    std::vector<Sembol> m_semboller;
    std::array<uint32_t, harf_alfabesi> m_harf_sikligi{};
    std::array<uint32_t, mesafe_alfabesi> m_mesafe_sikligi{};
    std::optional<BitYazici> m_bitler;
};

} // namespace

std::unique_ptr<DeflateKodlayici> kendi_kodlayici()
{
    return std::make_unique<KendiKodlayici>();
}
