// Numbers written as people write them, on a real X display: the contact
// agenda's list titles its columns as the rest of the system does and shows
// phones and CPFs as the people registry shows them (anything else as typed),
// and the company form types its CNPJ, CEP and phones through masks, as the
// people form does, each digit a key.
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "registries/agenda/tfrmagenda.h"
#include "registries/empresa/tfrmempresa.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/teclado.h"

class XcbFormatos : public QObject {
  Q_OBJECT
  std::unique_ptr<ProgramaLogado> programa_;

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    programa_ = std::make_unique<ProgramaLogado>();
    Database::main().execute(
        QStringLiteral("INSERT INTO AGENDANOMES (NOME, FONE1, FONE2, CPFCNPJ, NUMERO, CIDADETEXTO, ESTADO) VALUES "
                       "('CARLOS VETERINARIO', '6733211234', '67 3321-1234 RAMAL 2', '52998224725', '79002170', "
                       "'CAMPO GRANDE', 'MS')"));
  }
  void cleanupTestCase() {
    programa_.reset();
  }

  // The agenda's list, searched by typing: the system's titles, a phone of
  // digits and the CPF in their masks, a phone with words as typed.
  void agenda() {
    MensagensRoteiro r;
    TfrmAgenda f(true);
    QVERIFY(MostraAtiva(&f, true));
    QTRY_VERIFY(f.edPesquisa->hasFocus());
    Digita(QStringLiteral("CARLOS"));
    QTRY_COMPARE(f.dbgConsulta->model()->rowCount(), 1);
    QStringList titulos;
    QMap<QString, QString> valores;
    for (int c = 0; c < f.dbgConsulta->model()->columnCount(); ++c) {
      if (f.dbgConsulta->isColumnHidden(c)) continue;
      const QString t = f.dbgConsulta->model()->headerData(c, Qt::Horizontal).toString();
      titulos << t;
      valores[t] = f.dbgConsulta->model()->index(0, c).data().toString();
    }
    QCOMPARE(titulos, (QStringList{"NOME", "FONE 1", "FONE 2", "FONE 3", "FONE 4", "EMAIL", "ENDEREÇO", "BAIRRO", "CEP",
                                   "CIDADE", "ESTADO", "CPF/CNPJ"}));
    QCOMPARE(valores["FONE 1"], QStringLiteral("(67) 3321-1234"));
    QCOMPARE(valores["FONE 2"], QStringLiteral("67 3321-1234 RAMAL 2"));
    QCOMPARE(valores["CPF/CNPJ"], QStringLiteral("529.982.247-25"));
    QCOMPARE(valores["CEP"], QStringLiteral("79002170"));
  }

  // A new company: the digits typed into each field, key by key, then Tab;
  // the field shows them in the mask of what was typed, and that is what the
  // company stores.
  void mascarasDaEmpresa_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("CNPJ") << "CNPJ" << "11222333000181" << "11.222.333/0001-81";
    QTest::newRow("a CPF in its place") << "CNPJ" << "52998224725" << "529.982.247-25";
    QTest::newRow("CEP") << "CEP" << "79200000" << "79200-000";
    QTest::newRow("phone") << "FONE" << "6733211234" << "(67) 3321-1234";
    QTest::newRow("second phone, a mobile") << "FAX" << "67991234567" << "(67) 99123-4567";
    QTest::newRow("contact's CPF") << "CONTATOCPF" << "52998224725" << "529.982.247-25";
    QTest::newRow("contact's mobile") << "CONTATOFONE02" << "67991234567" << "(67) 99123-4567";
    QTest::newRow("accountant's CNPJ") << "CONT_CNPJ" << "11222333000181" << "11.222.333/0001-81";
    QTest::newRow("accountant's phone") << "CONT_FONE" << "6733211234" << "(67) 3321-1234";
  }
  void mascarasDaEmpresa() {
    QFETCH(QString, coluna);
    QFETCH(QString, digitos);
    QFETCH(QString, mostrado);
    MensagensRoteiro r;
    TfrmEmpresa f;
    QVERIFY(MostraAtiva(&f, true));
    Tecla(Qt::Key_F4);  // "&Incluir [F4]"
    QTRY_VERIFY(f.EmCadastro());
    CampoCadastro* c = f.campo(coluna);
    QVERIFY(c);
    auto* edit = qobject_cast<QLineEdit*>(c->foco());
    QVERIFY(edit);
    // The field's page in front.
    for (QWidget* w = edit; w; w = w->parentWidget())
      if (const int i = f.pcCadastro->indexOf(w); i >= 0) f.pcCadastro->setCurrentIndex(i);
    QVERIFY(Foca(edit));
    Digita(digitos);
    Tecla(Qt::Key_Tab);
    QTRY_VERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), mostrado);
    QCOMPARE(c->Valor().toString(), mostrado);
  }
};

QTEST_MAIN(XcbFormatos)
#include "xcb_formatos.moc"
