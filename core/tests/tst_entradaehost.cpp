// Input blocking and the host test.
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "core/dados/utils/sistema.h"
#include "core/ping.h"

class TstEntradaEHost : public QObject {
  Q_OBJECT

 private slots:
  void bloqueiaEntrada() {
    QWidget janela;
    auto* edit = new QLineEdit(&janela);
    auto* botao = new QPushButton(QStringLiteral("OK"), &janela);
    botao->move(0, 40);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QSignalSpy clicado(botao, &QPushButton::clicked);

    BloqueiaEntrada();
    BloqueiaEntrada();  // a second block needs no second release
    QVERIFY(EntradaBloqueada());
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(clicado.count(), 0);

    DesbloqueiaEntrada();
    QVERIFY(!EntradaBloqueada());
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    QCOMPARE(clicado.count(), 1);

    DesbloqueiaEntrada();  // releasing when nothing is blocked does nothing
    QVERIFY(!EntradaBloqueada());
  }

  void pingLocal() { QVERIFY(PingHost(QStringLiteral("127.0.0.1"))); }

  // Another loopback address goes through a real echo: by this process when
  // it may send one, otherwise by the system ping.
  void pingLoopback() {
    const auto icmp = PingIcmp(QStringLiteral("127.0.0.2"));
    const auto sistema = PingSistema(QStringLiteral("127.0.0.2"));
    if (!icmp && !sistema) QSKIP("this process may not send an ICMP echo and no ping program runs here");
    if (icmp) QVERIFY(*icmp);
    if (sistema) QVERIFY(*sistema);
    QVERIFY(PingHost(QStringLiteral("127.0.0.2")));
    QVERIFY(PingHost(QStringLiteral("localhost")));
  }

  // The system ping as a stand-in script on PATH: its exit code is the
  // answer, and one that hangs is ended.
  void pingSistema_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("resposta");
    QTest::newRow("answers") << QByteArray("[ \"$*\" = \"-c 1 -W 1 10.1.2.3\" ]") << true;
    QTest::newRow("no answer") << QByteArray("exit 1") << false;
    QTest::newRow("hangs") << QByteArray("exec sleep 30") << false;
  }
  void pingSistema() {
    QFETCH(QByteArray, script);
    QTemporaryDir pasta;
    QFile ping(pasta.filePath(QStringLiteral("ping")));
    QVERIFY(ping.open(QIODevice::WriteOnly));
    ping.write("#!/bin/sh\n" + script + "\n");
    ping.close();
    ping.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray caminho = qgetenv("PATH");
    qputenv("PATH", pasta.path().toLocal8Bit() + ':' + caminho);
    const auto r = PingSistema(QStringLiteral("10.1.2.3"));
    qputenv("PATH", caminho);
    QVERIFY(r.has_value());
    QTEST(*r, "resposta");
  }

  void pingSemResposta_data() {
    QTest::addColumn<QString>("host");
    QTest::newRow("empty") << "";
    QTest::newRow("not an address") << "nao existe.invalid";
    QTest::newRow("looks like an option") << "-f";
    // Documentation networks: no host answers there (a router's "unreachable"
    // is not an echo reply).
    QTest::newRow("documentation network 2") << "198.51.100.1";
    QTest::newRow("documentation network 3") << "203.0.113.5";
  }
  void pingSemResposta() {
    QFETCH(QString, host);
    QVERIFY(!PingHost(host));
  }
};

QTEST_MAIN(TstEntradaEHost)
#include "tst_entradaehost.moc"
