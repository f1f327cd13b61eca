// Shared by the window tests of the company, cheque and agenda registries: a
// fresh database as the program's main connection, the program's folder with
// the report templates of the source tree, the data modules, a logged user,
// reports written to a PDF file, and the PDF's text.
#pragma once
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <memory>

#include "core/datamodules.h"
#include "core/dialogobusca/tfrmbuscas.h"
#include "testsupport/ambientejanelas.h"

struct AmbienteCadastros {
  TestDb db;
  QString pasta;

  explicit AmbienteCadastros(TestDb::Modo modo = TestDb::Modo::Embutido, int usuario = 1) : db(modo) {
    PreparaAmbienteJanelas(usuario);
    pasta = PastaPrograma();
    db.defineComoPrincipal();
    Sessao s = SessaoAtual();
    s.usuario = usuario;
    s.empresa = 0;
    s.banco = nullptr;
    DefineSessao(s);
    if (!dmDataSets) dmDataSets = new TdmDataSets();
    if (!dmConsultas) dmConsultas = new TdmConsultas();
    instalaModelos();
    QFile::remove(pdf());
  }
  QString pdf() const { return pasta + QStringLiteral("/saida.pdf"); }

  // The templates of the source tree, where the program finds them.
  void instalaModelos() const {
    const QDir origem(qEnvironmentVariable("TRELIX_SOURCE_DIR") + QStringLiteral("/relatorios"));
    const QString destino = pasta + QStringLiteral("/relatorios");
    QDir().mkpath(destino);
    for (const QString& f : origem.entryList({QStringLiteral("*.fr3")})) {
      QFile::remove(destino + QLatin1Char('/') + f);
      QFile::copy(origem.filePath(f), destino + QLatin1Char('/') + f);
    }
  }

  static bool temPdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

  // The text of a PDF, each run of blanks and line breaks made one blank, so
  // that a text the layout wrapped is still found whole.
  static QString textoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(20000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
  }
  QString textoSaida() const { return textoPdf(pdf()); }
};

// Answers the next search dialog: notes whether it lists the kind expected
// and chooses the row whose column holds the value (none: the dialog is closed).
inline void EscolheNaBusca(TTipoBusca tipo, const QString& coluna, const QString& valor, bool* visto) {
  QTimer::singleShot(0, [=] {
    TfrmBuscas* d = frmBuscas;
    if (!d) return EscolheNaBusca(tipo, coluna, valor, visto);
    *visto = d->TipoBusca == tipo;
    const QList<Row> linhas = d->linhasMostradas();
    for (int i = 0; i < linhas.size(); ++i)
      if (linhas[i].str(coluna) == valor) {
        int c = 0;
        while (d->dbgConsulta->isColumnHidden(c)) ++c;
        d->dbgConsulta->setCurrentIndex(d->dbgConsulta->model()->index(i, c));
        d->Seleciona();
        return;
      }
    d->reject();
  });
}
