#pragma once
#include <QStandardPaths>
#include <QtTest>

// A case that needs what this machine lacks (the Firebird server, a tool):
// skipped here, reported by ctest as skipped; under CI (the variable CI set,
// as .ci/run sets it) the missing piece fails the case, so that a run
// without it never passes.
#define TRELIX_REQUER(condicao, motivo)                                                   \
  do {                                                                                    \
    if (!(condicao)) {                                                                    \
      if (qEnvironmentVariableIsSet("CI")) QFAIL(motivo ": obrigatório na integração contínua"); \
      QSKIP(motivo);                                                                      \
    }                                                                                     \
  } while (0)

// The report checks read their PDF with pdftotext (poppler-utils).
#define TRELIX_REQUER_PDFTOTEXT()                                                                  \
  TRELIX_REQUER(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), \
                "pdftotext (poppler-utils) missing")
