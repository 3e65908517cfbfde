#pragma once

#include <compare>
#include <cstdint>
#include <numeric>
#include <stdexcept>

// An exact rational number for the answers to questions: the teacher's typed decimals, their
// sums, differences and means, and shares of a total, with no binary rounding on the way. Every
// result that would not fit in 64 bits throws KesirTasmasi, so that a question whose answer
// cannot be held exactly is not asked rather than answered wrongly.

struct KesirTasmasi : std::overflow_error {
    KesirTasmasi() : std::overflow_error("kesir 64 bite sığmıyor") {}
};

class Kesir {
public:
    Kesir() = default;
    Kesir(std::int64_t tam) : m_pay(tam) {} // NOLINT: a whole number is a fraction

    // pay / payda in lowest terms with a positive denominator. Throws KesirTasmasi for a
    // denominator of 0 or a result beyond 64 bits.
    static Kesir bol(std::int64_t pay, std::int64_t payda) { return kur(pay, payda); }

    std::int64_t pay() const { return m_pay; }
    std::int64_t payda() const { return m_payda; }
    bool tam_mi() const { return m_payda == 1; }

    friend Kesir operator+(Kesir a, Kesir b)
    {
        return kur(genis(a.m_pay) * b.m_payda + genis(b.m_pay) * a.m_payda, genis(a.m_payda) * b.m_payda);
    }
    friend Kesir operator-(Kesir a, Kesir b)
    {
        return kur(genis(a.m_pay) * b.m_payda - genis(b.m_pay) * a.m_payda, genis(a.m_payda) * b.m_payda);
    }
    friend Kesir operator*(Kesir a, Kesir b) { return kur(genis(a.m_pay) * b.m_pay, genis(a.m_payda) * b.m_payda); }
    friend Kesir operator/(Kesir a, Kesir b) { return kur(genis(a.m_pay) * b.m_payda, genis(a.m_payda) * b.m_pay); }
    Kesir operator-() const { return kur(-genis(m_pay), m_payda); }

    friend bool operator==(const Kesir&, const Kesir&) = default;
    friend std::strong_ordering operator<=>(Kesir a, Kesir b)
    {
        const genis sol = genis(a.m_pay) * b.m_payda;
        const genis sag = genis(b.m_pay) * a.m_payda;
        return sol < sag ? std::strong_ordering::less : sol > sag ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

private:
    // Products of two 64-bit numbers are taken in 128 bits and reduced before they must fit.
    __extension__ typedef __int128 genis;

    static genis ebob(genis a, genis b)
    {
        a = a < 0 ? -a : a;
        b = b < 0 ? -b : b;
        while (b != 0) {
            const genis k = a % b;
            a = b;
            b = k;
        }
        return a;
    }

    static Kesir kur(genis pay, genis payda)
    {
        if (payda == 0)
            throw KesirTasmasi();
        if (payda < 0) {
            pay = -pay;
            payda = -payda;
        }
        const genis b = ebob(pay, payda);
        if (b > 1) {
            pay /= b;
            payda /= b;
        }
        constexpr genis en_cok = INT64_MAX;
        if (pay > en_cok || pay < -en_cok || payda > en_cok)
            throw KesirTasmasi();
        Kesir k;
        k.m_pay = std::int64_t(pay);
        k.m_payda = std::int64_t(payda);
        return k;
    }

    std::int64_t m_pay = 0;
    std::int64_t m_payda = 1;
};
