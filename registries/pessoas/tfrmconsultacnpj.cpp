#include "registries/pessoas/tfrmconsultacnpj.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/dados/utils/formatos.h"
#include "core/look/imagemclicavel.h"
#include "core/look/maiusculas.h"
#include "core/mensagem.h"

namespace {
std::function<void(TfrmConsultaCNPJ&)>& ExibicaoTeste() {
  static std::function<void(TfrmConsultaCNPJ&)> f;
  return f;
}

QLineEdit* Resultado(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QLatin1String(nome));
  e->setReadOnly(true);
  e->setProperty(kCaixaLivre, true);
  return e;
}
}  // namespace

TfrmConsultaCNPJ::TfrmConsultaCNPJ(QWidget* parent, ConfigConsultaCnpj config)
    : JanelaBase(parent, QStringLiteral("frmConsultaCNPJ"), QStringLiteral("Consulta de CNPJ")),
      servico_(std::make_unique<ServicoConsultaCnpj>(std::move(config))) {
  resize(760, 600);
  auto* l = new QVBoxLayout(this);
  auto* entrada = new QGridLayout;
  EditCNPJ = new QLineEdit(this);
  EditCNPJ->setObjectName(QStringLiteral("EditCNPJ"));
  EditCNPJ->setInputMask(MascaraQt(QStringLiteral("00.000.000/0000-00;1;_")));
  EditCaptcha = new QLineEdit(this);
  EditCaptcha->setObjectName(QStringLiteral("EditCaptcha"));
  ForcaMaiusculas(EditCaptcha);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(220, 70);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setFrameShape(QFrame::Box);
  auto* atualiza = new ImagemClicavel(this);
  atualiza->setObjectName(QStringLiteral("LabAtualizarCaptcha"));
  atualiza->setText(QStringLiteral("Atualizar Captcha"));
  LabAtualizarCaptcha = atualiza;
  ckRemoverEspacosDuplos = new QCheckBox(QStringLiteral("Remover espaços duplos dos dados retornados"), this);
  ckRemoverEspacosDuplos->setObjectName(QStringLiteral("ckRemoverEspacosDuplos"));
  ButBuscar = new QPushButton(QStringLiteral("Consultar"), this);
  ButBuscar->setObjectName(QStringLiteral("ButBuscar"));
  btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
  btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
  entrada->addWidget(new QLabel(QStringLiteral("Digite o CNPJ:"), this), 0, 0);
  entrada->addWidget(EditCNPJ, 1, 0);
  entrada->addWidget(new QLabel(QStringLiteral("Digite o Captcha"), this), 2, 0);
  entrada->addWidget(EditCaptcha, 3, 0);
  entrada->addWidget(Image1, 0, 1, 3, 1);
  entrada->addWidget(LabAtualizarCaptcha, 3, 1);
  entrada->addWidget(ckRemoverEspacosDuplos, 4, 0, 1, 2);
  entrada->addWidget(ButBuscar, 0, 2);
  entrada->addWidget(btnConfirmar, 1, 2);
  l->addLayout(entrada);

  auto* grupo = new QGroupBox(this);
  auto* f = new QFormLayout(grupo);
  const QList<QPair<QLineEdit**, QPair<const char*, const char*>>> campos = {
      {&EditTipo, {"EditTipo", "Tipo de Empresa"}},         {&EditRazaoSocial, {"EditRazaoSocial", "Razão Social"}},
      {&EditPorte, {"EditPorte", "Porte"}},                 {&EditAbertura, {"EditAbertura", "Abertura"}},
      {&EditFantasia, {"EditFantasia", "Fantasia"}},        {&EditEndereco, {"EditEndereco", "Endereço:"}},
      {&EditNumero, {"EditNumero", "Número"}},              {&EditComplemento, {"EditComplemento", "Complemento"}},
      {&EditBairro, {"EditBairro", "Bairro"}},              {&EditCidade, {"EditCidade", "Cidade"}},
      {&EditUF, {"EditUF", "UF"}},                          {&EditCEP, {"EditCEP", "CEP"}},
      {&EditSituacao, {"EditSituacao", "Situação"}},        {&EditCNAE1, {"EditCNAE1", "CNAE Principal"}},
      {&EditEmail, {"EditEmail", "Endereço Eletrônico"}},   {&EditTelefone, {"EditTelefone", "Telefone"}}};
  for (const auto& [campo, nomes] : campos) {
    *campo = Resultado(grupo, nomes.first);
    f->addRow(QString::fromUtf8(nomes.second), *campo);
  }
  ListCNAE2 = new QListWidget(grupo);
  ListCNAE2->setObjectName(QStringLiteral("ListCNAE2"));
  ListCNAE2->setMaximumHeight(90);
  f->addRow(QStringLiteral("CNAE Secundário(s)"), ListCNAE2);
  l->addWidget(grupo, 1);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setSingleShot(true);
  Timer1->setInterval(100);
  ConectaGuardado(Timer1, &QTimer::timeout, this, [this] {
    AtualizaCaptcha();
    EditCNPJ->setFocus();
  });
  ConectaGuardado(atualiza, &ImagemClicavel::clicked, this, [this] { AtualizaCaptcha(); });
  ConectaGuardado(ButBuscar, &QPushButton::clicked, this, [this] { Consultar(); });
  ConectaGuardado(btnConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
  // A new CNPJ makes the result shown another company's.
  ConectaGuardado(EditCNPJ, &QLineEdit::textEdited, this, [this] { LimpaResultado(); });
  const auto enter = [this] {
    QWidget* w = focusWidget();
    if (w == EditCaptcha) Consultar();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
    else if (w) PassaAoProximo(w);
  };
  DefineTecla(Qt::Key_Return, enter);
  DefineTecla(Qt::Key_Enter, enter);
  DefineTecla(Qt::Key_Escape, [this] { reject(); });
  LimpaCampos();
}

TfrmConsultaCNPJ::~TfrmConsultaCNPJ() = default;

void TfrmConsultaCNPJ::DefineExibicaoTeste(std::function<void(TfrmConsultaCNPJ&)> exibe) {
  ExibicaoTeste() = std::move(exibe);
}

std::optional<TCadPessoasReceitaFederal> TfrmConsultaCNPJ::Executa(QWidget* pai, const QString& cnpj) {
  TfrmConsultaCNPJ f(pai, LeConfigConsultaCnpj());
  if (SoNumeros(cnpj).size() == 14) f.EditCNPJ->setText(SoNumeros(cnpj));
  if (ExibicaoTeste())
    ExibicaoTeste()(f);
  else
    f.exec();
  return f.escolha();
}

void TfrmConsultaCNPJ::aoMostrar() {
  btnConfirmar->hide();
  Timer1->start();
}

void TfrmConsultaCNPJ::LimpaCampos() {
  EditCNPJ->clear();
  EditCaptcha->clear();
  LimpaResultado();
}

void TfrmConsultaCNPJ::LimpaResultado() {
  resultado_.reset();
  btnConfirmar->hide();
  for (QLineEdit* e : {EditTipo, EditRazaoSocial, EditPorte, EditAbertura, EditFantasia, EditEndereco, EditNumero,
                       EditComplemento, EditBairro, EditCidade, EditUF, EditCEP, EditSituacao, EditCNAE1, EditEmail,
                       EditTelefone})
    e->clear();
  ListCNAE2->clear();
}

bool TfrmConsultaCNPJ::Pede(const std::function<void()>& pedido) {
  for (QWidget* w : std::initializer_list<QWidget*>{ButBuscar, btnConfirmar, LabAtualizarCaptcha}) w->setEnabled(false);
  bool ok = false;
  try {
    CursorOcupado ocupado;
    pedido();
    ok = true;
  } catch (const ErroConsultaCnpj& e) {
    Mensagem(ERR_OTHER, QString::fromStdString(e.what()));
  } catch (const std::exception& e) {
    MostraFalha(e);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{ButBuscar, btnConfirmar, LabAtualizarCaptcha}) w->setEnabled(true);
  return ok;
}

void TfrmConsultaCNPJ::AtualizaCaptcha() {
  Pede([this] {
    const QByteArray png = servico_->Captcha();
    QPixmap p;
    if (!p.loadFromData(png, "PNG")) throw ErroConsultaCnpj(QStringLiteral("A imagem do captcha não pôde ser lida."));
    Image1->setPixmap(p.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  });
  EditCaptcha->clear();
  EditCaptcha->setFocus();
}

void TfrmConsultaCNPJ::Consultar() {
  if (EditCaptcha->text().trimmed().isEmpty()) {
    Mensagem(INF_OTHER, QStringLiteral("É necessário digitar o captcha."));
    EditCaptcha->setFocus();
    return;
  }
  LimpaResultado();
  cnpjConsultado_ = SoNumeros(EditCNPJ->text());
  std::optional<EmpresaReceita> e;
  if (!Pede([&] { e = servico_->Consulta(cnpjConsultado_, EditCaptcha->text(), ckRemoverEspacosDuplos->isChecked()); }))
    return;
  if (!e) {
    Mensagem(INF_OTHER, QStringLiteral("Nenhuma empresa encontrada com este CNPJ."));
    return;
  }
  Mostra(*e);
}

void TfrmConsultaCNPJ::Mostra(const EmpresaReceita& e) {
  resultado_ = e;
  EditTipo->setText(e.tipo);
  EditRazaoSocial->setText(e.razaoSocial);
  EditPorte->setText(e.porte);
  EditAbertura->setText(e.abertura.isValid() ? e.abertura.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  EditFantasia->setText(e.fantasia);
  EditEndereco->setText(e.endereco);
  EditNumero->setText(e.numero);
  EditComplemento->setText(e.complemento);
  EditBairro->setText(e.bairro);
  EditCidade->setText(e.cidade);
  EditUF->setText(e.uf);
  EditCEP->setText(e.cep);
  EditSituacao->setText(e.situacao);
  EditCNAE1->setText(e.cnae1);
  EditEmail->setText(e.email);
  EditTelefone->setText(e.telefone);
  ListCNAE2->addItems(e.cnae2);
  btnConfirmar->show();
}

void TfrmConsultaCNPJ::Confirmar() {
  if (!resultado_) return;
  escolha_ = ParaCadastroPessoa(*resultado_, cnpjConsultado_);
  accept();
}
