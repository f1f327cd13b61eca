#include "testsupport/principalteste.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMetaMethod>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace trelix {
namespace {

// The test functions of the object in the order QtTest runs them.
QStringList Funcoes(const QObject* objeto) {
  static const QStringList especiais = {"initTestCase", "initTestCase_data", "cleanupTestCase", "init", "cleanup"};
  QStringList r;
  const QMetaObject* mo = objeto->metaObject();
  for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
    const QMetaMethod m = mo->method(i);
    const QString nome = QString::fromLatin1(m.name());
    if (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Private && m.parameterCount() == 0 &&
        !nome.endsWith(QLatin1String("_data")) && !especiais.contains(nome))
      r << nome;
  }
  return r;
}

// QtTest's options that take a value.
bool TemValor(const QString& opcao) {
  static const QStringList comValor = {"-o", "-maxwarnings", "-eventdelay", "-keydelay", "-mousedelay",
                                       "-seed", "-minimumvalue", "-minimumtotal", "-iterations", "-median"};
  return comValor.contains(opcao);
}

struct Execucao {
  int falhas = 0;
  int pulados = 0;
  QString excecaoEm;  // the function an exception escaped, when one did
  QStringList linhasFeitas;  // its data rows reported before it
};

// The counts of a run as its TAP log (a second logger of every run) gives them.
Execucao LeLog(const QString& caminho) {
  QFile f(caminho);
  Execucao e;
  if (!f.open(QIODevice::ReadOnly)) return e;
  static const QRegularExpression falha(QStringLiteral("^not ok \\d+ - (\\w+)\\("));
  static const QRegularExpression caso(QStringLiteral("^(?:not )?ok \\d+ - (\\w+)\\((.*)\\)"));
  QString ultimaFalha;
  QHash<QString, QStringList> linhas;
  for (const QByteArray& bruta : f.readAll().split('\n')) {
    const QString linha = QString::fromUtf8(bruta);
    if (const auto m = caso.match(linha); m.hasMatch() && !m.captured(2).isEmpty())
      linhas[m.captured(1)] << m.captured(2).section(QLatin1String(" # "), 0, 0);
    if (const auto m = falha.match(linha); m.hasMatch()) {
      ++e.falhas;
      ultimaFalha = m.captured(1);
    } else if (linha.startsWith(QLatin1String("ok ")) && linha.contains(QLatin1String(" # SKIP"))) {
      ++e.pulados;
    } else if (linha.contains(QLatin1String("Caught unhandled exception"))) {
      e.excecaoEm = ultimaFalha;
      e.linhasFeitas = linhas.value(ultimaFalha);
    }
  }
  return e;
}

// The data rows of a function (-datatags, in a process of its own), as
// "function:row": the first row not yet reported is the one an exception
// left; those after it are returned, and that row in *linha.
QStringList LinhasDepois(const QString& funcao, const QStringList& feitas, QString* linha) {
  QProcess p;
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-datatags")});
  if (!p.waitForFinished(60000)) return {};
  QStringList r;
  for (const QByteArray& bruta : p.readAllStandardOutput().split('\n')) {
    // "<class> <function> <row>"
    const QString l = QString::fromUtf8(bruta).trimmed();
    if (l.section(QLatin1Char(' '), 1, 1) != funcao) continue;
    const QString tag = l.section(QLatin1Char(' '), 2);
    if (feitas.contains(tag)) continue;
    if (linha->isNull())
      *linha = tag;
    else
      r << funcao + QLatin1Char(':') + tag;
  }
  return r;
}

}  // namespace

int ExecutaTestes(QObject* objeto, int argc, char** argv) {
  QStringList opcoes, funcoes;
  bool saidaPropria = false;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a.startsWith(QLatin1Char('-'))) {
      opcoes << a;
      saidaPropria = saidaPropria || a == QLatin1String("-o");
      if (TemValor(a) && i + 1 < argc) opcoes << QString::fromLocal8Bit(argv[++i]);
    } else {
      funcoes << a;
    }
  }
  const bool listagem = opcoes.contains(QLatin1String("-functions")) || opcoes.contains(QLatin1String("-datatags")) ||
                        opcoes.contains(QLatin1String("-help"));
  if (listagem) return QTest::qExec(objeto, argc, argv);

  QTemporaryDir pasta;
  const QString log = pasta.filePath(QStringLiteral("execucao.tap"));
  QStringList pendentes = funcoes.isEmpty() ? Funcoes(objeto) : funcoes;
  bool todas = funcoes.isEmpty();
  int falhas = 0, pulados = 0;
  QHash<QString, QStringList> linhasFeitas;  // by function, the rows run before an exception
  for (;;) {
    QStringList args = {QString::fromLocal8Bit(argv[0])};
    args << opcoes << QStringLiteral("-o") << log + QStringLiteral(",tap");
    if (!saidaPropria) args << QStringLiteral("-o") << QStringLiteral("-,txt");
    if (!todas) args << pendentes;
    try {
      const int r = QTest::qExec(objeto, args);
      const Execucao e = LeLog(log);
      falhas += qMax(r, e.falhas);
      pulados += e.pulados;
      break;
    } catch (...) {
      try {
        throw;
      } catch (const std::exception& ex) {
        std::printf("TRELIX: exceção: %s\n", ex.what());
      } catch (...) {
      }
      const Execucao e = LeLog(log);
      falhas += qMax(1, e.falhas);
      pulados += e.pulados;
      // The rest runs from the data row or function after the one the
      // exception left; one that left initTestCase or cleanupTestCase ends the run.
      const auto daFuncao = [&](const QString& p) {
        return p == e.excecaoEm || p.startsWith(e.excecaoEm + QLatin1Char(':'));
      };
      const qsizetype onde = std::find_if(pendentes.cbegin(), pendentes.cend(), daFuncao) - pendentes.cbegin();
      if (onde >= pendentes.size()) break;
      QStringList& feitas = linhasFeitas[e.excecaoEm];
      feitas << e.linhasFeitas;
      QString linha;
      QStringList resto = LinhasDepois(e.excecaoEm, feitas, &linha);
      feitas << linha;
      for (const QString& p : pendentes.mid(onde))
        if (!daFuncao(p)) resto << p;
      pendentes = resto;
      todas = false;
      if (pendentes.isEmpty()) break;
      std::printf("TRELIX: a exceção encerrou %s(%s); seguem %s\n", qPrintable(e.excecaoEm), qPrintable(linha),
                  qPrintable(pendentes.join(' ')));
    }
  }
  if (falhas == 0 && pulados > 0) std::printf("TRELIX: caso(s) pulado(s): %d\n", pulados);
  std::fflush(stdout);
  return qMin(falhas, 127);
}

}  // namespace trelix
