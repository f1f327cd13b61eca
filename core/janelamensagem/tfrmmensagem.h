#pragma once
#include "core/mensagem.h"
#include "core/ui/janelabase.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;

// The message dialog: a frameless dialog styled by the message kind. Mensagem
// builds one per call; the answer is left in resposta() when it closes. It keeps
// its own colours and fonts, and its handlers write their failures to the daily
// log instead of showing another message.
class TfrmMensagem : public JanelaBase {
  Q_OBJECT
 public:
  static constexpr int kAlturaNormal = 326;
  static constexpr int kAlturaDetalhes = 450;

  explicit TfrmMensagem(QWidget* parent = nullptr);

  // Lays the dialog out for one message (texts already cleaned). The wait kinds
  // are shown without blocking the other windows.
  void Prepara(eMSG tipo, const QString& texto, const QString& titulo, const QString& detalhe, int espera = 0);

  eMSG tipo() const { return iMsgTypeNo; }
  const RespostaMensagem& resposta() const { return resposta_; }
  bool detalhesVisiveis() const;

  // The band colour and caption of a kind.
  static QColor CorDoTipo(eMSG tipo);
  static QString LegendaDoTipo(eMSG tipo);

  QLabel* pnTiraAlerta;
  QWidget* pnFundo;
  QLabel* imMsgStatus;
  QLabel* lbMsg;
  QLineEdit* edUsuario;
  QLineEdit* edEdit;
  QWidget* Panel1;
  QPushButton* btOk;
  QPushButton* btNao;
  QPushButton* btSim;
  QPushButton* btnAguarde;
  QToolButton* btDetalhes;
  QLabel* lbDetalhes;
  QWidget* pnMsgExtendida;
  QPlainTextEdit* mmMsgExtendida;
  QLabel* pnTiraAlerta2;
  QTimer* TelaaFrente;

 public slots:
  void btOkClick();
  void btSimClick();
  void btNaoClick();
  void lbDetalhesClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Escape();
  void Enter();
  void TelaaFrenteTimer();
  void aplicaTipo(const QString& legenda);
  void mostraLinkDetalhes(bool mostrados);
  void pintaFaixas(const QColor& cor);
  void recusaNumero(const QString& aviso);
  void conclui(int retorno);

  eMSG iMsgTypeNo = MSG_ERR;
  int iMsgSleep = 0;
  RespostaMensagem resposta_;
  QPushButton* padrao_ = nullptr;    // the button Enter presses when no button has the focus
  QPushButton* cancelar_ = nullptr;  // the button Escape presses
};
