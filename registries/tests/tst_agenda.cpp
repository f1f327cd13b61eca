// The contact agenda: texts kept as typed, the search in any case, delete
// for administrators only, Enter on the list, a save that another station
// refused, and its two reports.
#include <QtTest>

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "ambientecadastros.h"
#include "core/formularios.h"
#include "registries/agenda/tfrmagenda.h"
#include "registries/registries.h"

namespace {

int Contato(Database& db, const QString& nome, const QString& cidade = QString()) {
  return db
      .insertReturning("INSERT INTO AGENDANOMES (NOME, CIDADETEXTO, FONE1) VALUES (:N, :C, '67 3333-0000') RETURNING ID",
                       {{"N", nome}, {"C", cidade.isEmpty() ? QVariant() : QVariant(cidade)}})
      .toInt();
}

QLineEdit* Edit(TfrmAgenda& f, const char* coluna) {
  return static_cast<CampoTexto*>(f.campo(QLatin1String(coluna)))->edit();
}

QStringList Nomes(const TfrmAgenda& f) {
  QStringList r;
  for (const Row& l : f.LinhasEmOrdem()) r << l.str("NOME");
  return r;
}

void Seleciona(TfrmAgenda& f, const QString& nome) {
  const QList<Row> linhas = f.LinhasEmOrdem();
  for (int i = 0; i < linhas.size(); ++i)
    if (linhas[i].str("NOME") == nome) {
      f.dbgConsulta->setCurrentIndex(f.lista()->index(i, 1));
      return;
    }
  QFAIL(qPrintable("not listed: " + nome));
}

}  // namespace

class TstAgenda : public QObject {
  Q_OBJECT

 private slots:
  void registradaNoMenu() {
    RegistraFormulariosCadastros();
    QVERIFY(FormularioDisponivel("TfrmAgenda"));
  }

  // What is typed is stored as typed, lower case and accents included; the
  // edit under "CEP:" fills NUMERO, which the list shows.
  void textoComoDigitado() {
    AmbienteCadastros amb;
    MensagensRoteiro r;
    TfrmAgenda f;
    f.show();
    f.btnIncluir->click();
    QVERIFY(f.EmCadastro());
    QTest::keyClicks(Edit(f, "NOME"), "joao da silva");
    Edit(f, "NOME")->insert("ã");
    QTest::keyClicks(Edit(f, "CIDADETEXTO"), "Aquidauana");
    QTest::keyClicks(Edit(f, "NUMERO"), "79200-000");
    QTest::keyClicks(Edit(f, "EMAIL"), "Joao@Fazenda.com.br");
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro inserido com sucesso!"));
    QVERIFY(!f.EmCadastro());
    const auto row = Database::main().selectOne("SELECT NOME, CIDADETEXTO, NUMERO, EMAIL FROM AGENDANOMES");
    QVERIFY(row);
    QCOMPARE(row->str("NOME"), QStringLiteral("joao da silvaã"));
    QCOMPARE(row->str("CIDADETEXTO"), QStringLiteral("Aquidauana"));
    QCOMPARE(row->str("EMAIL"), QStringLiteral("Joao@Fazenda.com.br"));
    QCOMPARE(f.LinhasEmOrdem().first().str("NUMERO"), QStringLiteral("79200-000"));

    // A contact with every field empty is stored too.
    f.btnIncluir->click();
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro inserido com sucesso!"));
    QCOMPARE(Database::main().scalar("SELECT COUNT(*) FROM AGENDANOMES").toInt(), 2);
  }

  // The search lists the contacts whose name or city text starts with the
  // text, in any case, ordered by name.
  void pesquisa_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("nomes");
    QTest::newRow("empty lists all") << "" << QStringList{"Ana Souza", "joão da silva", "JOSÉ PEREIRA", "Zé do Posto"};
    QTest::newRow("lower case stored, upper typed") << "JOÃO" << QStringList{"joão da silva"};
    QTest::newRow("accented, lower case typed") << "zé" << QStringList{"Zé do Posto"};
    QTest::newRow("lower case typed") << "jo" << QStringList{"joão da silva", "JOSÉ PEREIRA"};
    QTest::newRow("by city") << "CORUMB" << QStringList{"Zé do Posto"};
    QTest::newRow("without the accents") << "JOAO" << QStringList{"joão da silva"};
    QTest::newRow("city without its accent") << "CORUMBA" << QStringList{"Zé do Posto"};
    QTest::newRow("only further on") << "SILVA" << QStringList{};
  }
  void pesquisa() {
    QFETCH(QString, texto);
    QFETCH(QStringList, nomes);
    AmbienteCadastros amb;
    MensagensRoteiro r;
    Contato(Database::main(), "JOSÉ PEREIRA", "Campo Grande");
    Contato(Database::main(), "joão da silva", "Aquidauana");
    Contato(Database::main(), "Zé do Posto", "Corumbá");
    Contato(Database::main(), "Ana Souza");
    TfrmAgenda f;
    f.show();
    // QTest types ASCII only; an accented text is pasted.
    if (texto.toLatin1() == texto.toUtf8())
      QTest::keyClicks(f.edPesquisa, texto);
    else
      f.edPesquisa->insert(texto);
    QCOMPARE(Nomes(f), nomes);
  }

  // Only an administrator sees and uses the delete button.
  void apagaSoAdministrador_data() {
    QTest::addColumn<bool>("admin");
    QTest::newRow("administrator") << true;
    QTest::newRow("other user") << false;
  }
  void apagaSoAdministrador() {
    QFETCH(bool, admin);
    AmbienteCadastros amb;
    MensagensRoteiro r;
    Contato(Database::main(), "ANA");
    TfrmAgenda f(admin);
    f.show();
    QCOMPARE(!f.btnDelete->isHidden(), admin);
    QCOMPARE(f.btnDelete->text(), QStringLiteral("Apaga&r"));
    r.respondeSim();
    f.Deleta();
    QCOMPARE(Database::main().scalar("SELECT COUNT(*) FROM AGENDANOMES").toInt(), admin ? 0 : 1);
    if (admin) QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro excluído com sucesso!"));
  }

  // Enter on the list opens the selected contact for changing.
  void enterNaListaAltera() {
    AmbienteCadastros amb;
    MensagensRoteiro r;
    Contato(Database::main(), "ANA");
    Contato(Database::main(), "BETO");
    TfrmAgenda f;
    f.show();
    Seleciona(f, "BETO");
    QTest::keyClick(f.dbgConsulta, Qt::Key_Return);
    QVERIFY(f.EmCadastro());
    QCOMPARE(f.editor().estado(), RegistroEditor::Estado::Editando);
    QCOMPARE(Edit(f, "NOME")->text(), QStringLiteral("BETO"));
    // Enter in an edit moves on, as everywhere.
    Edit(f, "NOME")->setFocus();
    QTest::keyClick(Edit(f, "NOME"), Qt::Key_Return);
    QVERIFY(f.EmCadastro());
  }

  // A change that another station made or a delete it did since the contact
  // was read refuses the save with the agenda's error text; nothing is
  // reported as saved and the other station's data stays.
  void gravacaoRecusada_data() {
    QTest::addColumn<QString>("outra");  // what the other station did
    QTest::newRow("changed") << "UPDATE AGENDANOMES SET FONE1 = '99' WHERE ID = :ID";
    QTest::newRow("deleted") << "DELETE FROM AGENDANOMES WHERE ID = :ID";
  }
  void gravacaoRecusada() {
    QFETCH(QString, outra);
    AmbienteCadastros amb;
    MensagensRoteiro r;
    const int id = Contato(Database::main(), "ANA");
    TfrmAgenda f;
    f.show();
    f.btnAlterar->click();
    QVERIFY(f.EmCadastro());
    Edit(f, "NOME")->setText("ANA MARIA");
    auto estacao = amb.db.conecta("outra");
    estacao->execute(outra, {{"ID", id}});
    r.exibidas.clear();
    f.imGravar->click();
    QCOMPARE(r.exibidas.size(), 1);
    QCOMPARE(r.exibidas.first().texto, QStringLiteral("O registro foi alterado ou excluído por outra estação depois de lido; nada foi gravado."));
    QVERIFY(f.EmCadastro());
    QCOMPARE(Database::main().scalar("SELECT COUNT(*) FROM AGENDANOMES WHERE NOME = 'ANA MARIA'").toInt(), 0);
  }

  // "Im&primir" prints the list as shown (AGENDA), "&Detalhes" the selected
  // contact (DETALHES).
  void relatorios() {
    TRELIX_REQUER_PDFTOTEXT();
    AmbienteCadastros amb;
    MensagensRoteiro r;
    Database::main().execute(
        "INSERT INTO AGENDANOMES (NOME, FONE1, FONE2, EMAIL, CIDADETEXTO, ESTADO, OBS1, CPFCNPJ) VALUES "
        "('Ana Souza', '67 3241-1000', '67 99999-0000', 'ana@ex.com', 'Aquidauana', 'MS', 'Compra bezerros em maio', "
        "'12345678909')");
    Contato(Database::main(), "BETO", "Corumbá");
    TfrmAgenda f;
    f.show();
    f.btnImprimir->click();
    QVERIFY2(r.exibidas.isEmpty(), qPrintable(r.ultimoTexto() + " / " + r.ultimoDetalhe()));
    QCOMPARE(Relatorio().UltimoModelo().section('/', -1), QStringLiteral("agendalista.fr3"));
    QCOMPARE(Relatorio().frxdsRelatorio.UserName(), QStringLiteral("AGENDA"));
    QString texto = amb.textoSaida();
    for (const QString t : {"AGENDA DE CONTATOS", "Ana Souza", "67 3241-1000 / 67 99999-0000", "Aquidauana - MS",
                             "BETO", "Corumbá", "Total: 2 contato(s)"})
      QVERIFY2(texto.contains(t), qPrintable(t + " in: " + texto));
    Seleciona(f, "Ana Souza");
    f.btnInformacao->click();
    QCOMPARE(Relatorio().UltimoModelo().section('/', -1), QStringLiteral("detalhe_agenda.fr3"));
    QCOMPARE(Relatorio().frxdsRelatorio.UserName(), QStringLiteral("DETALHES"));
    texto = amb.textoSaida();
    for (const QString t : {"FICHA DE CONTATO", "Ana Souza", "123.456.789-09", "ana@ex.com", "Compra bezerros em maio"})
      QVERIFY2(texto.contains(t), qPrintable(t + " in: " + texto));
    QVERIFY(!texto.contains("BETO"));
  }
};

QTEST_MAIN(TstAgenda)
#include "tst_agenda.moc"
