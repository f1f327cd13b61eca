// libFuzzer entry of one target, chosen at build time by TRELIX_ALVO (its name
// in fuzz::Alvos()). A broken rule aborts, so that the fuzzer keeps the input.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "fuzz/alvos.h"

namespace {
QString (*executa)(const QByteArray&) = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);  // fonts for the report layout
  for (const fuzz::Alvo& a : fuzz::Alvos())
    if (qstrcmp(a.nome, TRELIX_ALVO) == 0) executa = a.executa;
  if (!executa) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  const QString erro = executa(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
  if (!erro.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", TRELIX_ALVO, qPrintable(erro));
    std::abort();
  }
  return 0;
}
