// The program itself on an X display: SIGTERM or SIGINT at the login, or
// with the user logged in and a batch of movement lines typed and not saved,
// ends it through its normal end (exit status 0) within a few seconds, and
// nothing of the batch is stored.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <cstdio>

#include "app/programa.h"
#include "cattle/lancamento/tfrmboilancamento.h"
#include "core/dados/utils/apppaths.h"
#include "core/formularios.h"
#include "core/login/tfrmlogin.h"
#include "core/main/tfrmmaster.h"
#include "core/ui/combolookup.h"
#include "testsupport/fazenda.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/testdb.h"

namespace {

void Diz(const char* texto) {
  puts(texto);
  fflush(stdout);
}

// What the user does, step by step, each step once the window it needs is on
// the screen: logs in, opens the movement entry and adds lines that are never
// saved.
struct Roteiro {
  bool loga = false;
  FazendaTeste::Grupo g{};
  int passo = 0;

  void avanca() {
    if (passo == 0 && frmLogin && frmLogin->isVisible()) {
      passo = loga ? 1 : 9;
      if (!loga) return Diz("pronto");
      frmLogin->edPassword->setText(QStringLiteral("ADMIN"));
      QTimer::singleShot(0, frmLogin, [] { frmLogin->imLoginClick(); });
    } else if (passo == 1 && frmMaster && frmMaster->isVisible()) {
      passo = 2;
      QTimer::singleShot(0, frmMaster, [] { AbreFormulario(QStringLiteral("TfrmBoiLancamento"), frmMaster); });
    } else if (passo == 2 && frmBoiLancamento && frmBoiLancamento->isVisible()) {
      passo = 9;
      TfrmBoiLancamento& f = *frmBoiLancamento;
      for (int quantidade : {4, 6}) {
        f.dblcRetiro->defineChave(g.retiro);
        f.dblcInvernada->defineChave(g.invernada);
        f.dblcCategoria->defineChave(g.categoria);
        f.dblcRaca->defineChave(g.raca);
        f.dblcStatus->defineChave(g.status);
        f.cbTipo->setCurrentIndex(2);  // CO: an entry needs no balance
        f.edQuantidade->setText(QString::number(quantidade));
        f.BitBtn1->click();
      }
      printf("linhas %d\n", int(f.cdsLancamento().size()));
      Diz("pronto");
    }
  }
};

Roteiro roteiro;

// Runs inside the application object's constructor: the steps are polled
// from its event loop.
void IniciaRoteiro() {
  auto* t = new QTimer(QCoreApplication::instance());
  QObject::connect(t, &QTimer::timeout, [] { roteiro.avanca(); });
  t->start(50);
}

int Programa(int argc, char* argv[]) {
  DefinePastaPrograma(QString::fromLocal8Bit(argv[2]));
  roteiro.loga = qstrcmp(argv[3], "1") == 0;
  const QStringList ids = QString::fromLatin1(argv[4]).split(QLatin1Char(','));
  roteiro.g = {ids.value(0).toInt(), ids.value(1).toInt(), ids.value(2).toInt(),
               ids.value(3).toInt(), ids.value(4).toInt(), ids.value(5).toInt()};
  qAddPreRoutine(IniciaRoteiro);
  return ExecutaPrograma(argc, argv);
}

}  // namespace

class XcbSinais : public QObject {
  Q_OBJECT

 private slots:
  void terminaLimpo_data() {
    QTest::addColumn<int>("sinal");
    QTest::addColumn<bool>("comLote");
    QTest::newRow("SIGTERM at the login") << int(SIGTERM) << false;
    QTest::newRow("SIGINT at the login") << int(SIGINT) << false;
    QTest::newRow("SIGTERM with a batch open") << int(SIGTERM) << true;
    QTest::newRow("SIGINT with a batch open") << int(SIGINT) << true;
  }
  void terminaLimpo() {
    QFETCH(int, sinal);
    QFETCH(bool, comLote);
    TestDb banco;
    FazendaTeste::Grupo g{};
    {
      std::unique_ptr<Database> db = banco.conecta(QStringLiteral("prepara"));
      g = FazendaTeste(*db).grupoPadrao();
    }
    const QString pasta = TestDb::pastaTemporaria();
    EscreveConfiguracaoTeste(pasta, banco);
    const QString ids = QStringLiteral("%1,%2,%3,%4,%5,%6")
                            .arg(g.retiro).arg(g.pasto).arg(g.invernada).arg(g.categoria).arg(g.raca).arg(g.status);

    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--programa"), pasta, comLote ? QStringLiteral("1") : QStringLiteral("0"), ids});
    QVERIFY(p.waitForStarted());
    QByteArray saida;
    while (!saida.contains("pronto") && p.waitForReadyRead(30000)) saida += p.readAllStandardOutput();
    QVERIFY2(saida.contains("pronto"), (saida + p.readAllStandardError()).constData());
    if (comLote) QVERIFY2(saida.contains("linhas 2"), saida.constData());

    QCOMPARE(::kill(pid_t(p.processId()), sinal), 0);
    QVERIFY2(p.waitForFinished(5000), "the program did not end");
    const QByteArray erros = p.readAllStandardError();
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == 0, erros.constData());

    std::unique_ptr<Database> db = banco.conecta(QStringLiteral("verifica"));
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_LANCAMENTO")).toInt(), 0);
  }
};

int main(int argc, char* argv[]) {
  if (argc == 5 && qstrcmp(argv[1], "--programa") == 0) return Programa(argc, argv);
  QApplication app(argc, argv);
  XcbSinais t;
  return QTest::qExec(&t, argc, argv);
}

#include "xcb_sinais.moc"
