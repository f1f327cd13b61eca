// Two stations through the server: the movement list read a page at a time
// holds no transaction between its pages, so the other station deletes and
// writes lines of the same invernada without waiting, and the next page
// shows the lines as they are then: the deleted one left out, the saved ones
// in their place, none twice.
#include <QtTest>

#include "cattle/dados/pesquisaboi.h"
#include "testsupport/fazenda.h"
#include "testsupport/testdb.h"

namespace {
QList<int> ids(const QList<Row>& linhas) {
  QList<int> r;
  for (const Row& l : linhas) r << l.toInt(QStringLiteral("ID"));
  return r;
}
}  // namespace

class TstConsultaEstacoes : public QObject {
  Q_OBJECT

 private slots:
  void outraEstacaoGravaEntrePaginas() {
    TRELIX_REQUER_SERVIDOR();
    TestDb tdb(TestDb::Modo::Servidor);
    auto a = tdb.conecta(QStringLiteral("estacao-a"));
    auto b = tdb.conecta(QStringLiteral("estacao-b"));
    FazendaTeste f(*a);
    const FazendaTeste::Grupo g = f.grupoPadrao();
    const QDate dia(2026, 4, 1);
    QList<int> linhas;
    for (int n = 0; n < 20; ++n) linhas << f.lanca(QStringLiteral("IN"), 5, g.invernada, g.categoria, g.raca, g.status, dia);

    FiltroConsultaBoi filtro;
    filtro.dataI = filtro.dataF = dia;
    PaginasPesquisaBoi paginas(*a, filtro);
    QCOMPARE(ids(paginas.Proximas(8)), linhas.mid(0, 8));
    const qint64 estacaoA = a->scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
    QCOMPARE(b->scalar(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = :A"),
                       {{QStringLiteral("A"), estacaoA}})
                 .toInt(),
             0);

    // The deletion locks the invernada whose lines A is reading.
    QCOMPARE(ExcluiLancamento(*b, linhas[10]).linhas, 1);
    FazendaTeste fb(*b);
    const QList<int> novas = {fb.lanca(QStringLiteral("VE"), 3, g.invernada, g.categoria, g.raca, g.status, dia),
                              fb.lanca(QStringLiteral("CO"), 4, g.invernada, g.categoria, g.raca, g.status, dia)};

    QList<int> esperado = linhas.mid(8);
    esperado.removeOne(linhas[10]);
    esperado += novas;
    QCOMPARE(ids(paginas.Proximas(1000)), esperado);
    QVERIFY(paginas.fim());
  }
};

QTEST_GUILESS_MAIN(TstConsultaEstacoes)
#include "tst_consultaestacoes.moc"
