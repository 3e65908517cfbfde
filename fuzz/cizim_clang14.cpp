// render/cizim.cpp as clang 14 can compile it. Its visitor is an aggregate built from lambdas,
// and clang deduces an aggregate's template arguments only from version 17 on, so the guide
// that older compilers need is declared here, in the same unnamed namespace, before the file.
// fuzz/CMakeLists.txt uses this only while render/cizim.cpp has no guide of its own.

namespace {
template <class... F>
struct Ziyaretci;
template <class... F>
Ziyaretci(F...) -> Ziyaretci<F...>;
} // namespace

#include "../render/cizim.cpp"
