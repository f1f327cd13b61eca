#include "core/configuracao/tfrmbancoempresas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/configuracao/comum.h"
#include "core/dados/configbanco.h"
#include "core/look/maiusculas.h"
#include "core/ui/botoes.h"
#include "core/mensagem.h"

TfrmBancoEmpresas* frmBancoEmpresas = nullptr;

namespace {

QLineEdit* campo(QGridLayout* l, int linha, const QString& nome, const QString& rotulo) {
  auto* pai = l->parentWidget();
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  l->addWidget(new QLabel(rotulo, pai), linha, 0);
  l->addWidget(e, linha, 1);
  return e;
}

}  // namespace

TfrmBancoEmpresas::TfrmBancoEmpresas(QWidget* parent, TBanco banco)
    : JanelaBase(parent, QStringLiteral("frmBancoEmpresas"), QStringLiteral("frmBancoEmpresas")),
      BancoDados(std::move(banco)),
      configini(ArquivoConfiguracao()) {
  frmBancoEmpresas = this;
  auto* l = new QGridLayout(this);
  edNome = campo(l, 0, QStringLiteral("edNome"), QStringLiteral("Nome Empresa:"));
  // Address, path, user and password keep the case typed: file names and passwords tell it apart.
  edIPServer = campo(l, 1, QStringLiteral("edIPServer"), QStringLiteral("IP do Servidor:"));
  edIPServer->setPlaceholderText(QStringLiteral("vazio: arquivo neste computador"));
  edPath = campo(l, 2, QStringLiteral("edPath"), QStringLiteral("Caminho Banco Configuração:"));
  BitBtn1 = CriaBotaoTexto(this, QStringLiteral("BitBtn1"), QStringLiteral("Procurar..."));
  l->addWidget(BitBtn1, 2, 2);
  edUserBD = campo(l, 3, QStringLiteral("edUserBD"), QStringLiteral("Usuário do Banco de Dados:"));
  edPasswordBD = campo(l, 4, QStringLiteral("edPasswordBD"), QStringLiteral("Senha do Banco de Dados:"));
  edPasswordBD->setEchoMode(QLineEdit::Password);
  for (QLineEdit* e : {edIPServer, edPath, edUserBD, edPasswordBD}) e->setProperty(kCaixaLivre, true);
  imGravar = CriaBotaoTexto(this, QStringLiteral("imGravar"), QStringLiteral("&Gravar"), true);
  imCancela = CriaBotaoTexto(this, QStringLiteral("imCancela"), QStringLiteral("&Cancela"), true);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(imGravar);
  botoes->addWidget(imCancela);
  l->addLayout(botoes, 5, 0, 1, 3);
  l->setRowStretch(6, 1);
  l->setColumnMinimumWidth(1, 300);
  resize(514, 324);

  ConectaGuardado(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  ConectaGuardado(imGravar, &QPushButton::clicked, this, [this] { imGravarClick(); });
  ConectaGuardado(imCancela, &QPushButton::clicked, this, [this] { reject(); });
}

TfrmBancoEmpresas::~TfrmBancoEmpresas() {
  if (frmBancoEmpresas == this) frmBancoEmpresas = nullptr;
}

int TfrmBancoEmpresas::Executa(QWidget* parent, const TBanco& banco) {
  TfrmBancoEmpresas f(parent, banco);
  f.exec();
  return f.EntradaGravada();
}

void TfrmBancoEmpresas::FormShow() {
  if (BancoDados.Empresa != QLatin1String("S") || !configini.existe()) return;  // adding: the edits stay empty
  const DadosEntradaBanco d = LeEntradaBanco(configini, BancoDados.Numero);
  edNome->setText(d.empresa);
  edIPServer->setText(d.ip);
  edPath->setText(d.caminho);
  edUserBD->setText(d.usuario);
  edPasswordBD->setText(d.senha);
}

void TfrmBancoEmpresas::BitBtn1Click() {
  ProcuraBancoFirebird(this, edPath);
}

// Changing writes the entry being changed; adding, the first entry not in use.
void TfrmBancoEmpresas::imGravarClick() {
  if (!configini.existe()) {
    reject();
    return;
  }
  const bool alterando = BancoDados.Empresa == QLatin1String("S");
  const int numero = alterando ? BancoDados.Numero : PrimeiraEntradaLivre(configini);
  if (numero < 0) {
    Mensagem(ERR_OTHER, QStringLiteral("Não há mais entradas livres no arquivo de configuração!"), QString(),
             QStringLiteral("As %1 entradas de banco de dados estão em uso: altere uma empresa existente.")
                 .arg(kUltimaEntradaBanco + 1));
    reject();
    return;
  }
  const DadosEntradaBanco d{edNome->text(), edIPServer->text(), edPath->text(), edUserBD->text(), edPasswordBD->text()};
  if (!GravaConfiguracao([&] { GravaEntradaBanco(configini, numero, d); })) return;
  gravada_ = numero;
  accept();
}
