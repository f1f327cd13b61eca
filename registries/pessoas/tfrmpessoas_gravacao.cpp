// What the people registry checks before a save and writes with the person.
#include <QLineEdit>

#include "core/mensagem.h"
#include "core/ui/combolookup.h"
#include "registries/pessoas/tfrmpessoas.h"

namespace {
eMSG Tipo(TipoAviso t) {
  switch (t) {
    case TipoAviso::Informacao: return INF_OTHER;
    case TipoAviso::Atencao: return MSG_WAR;
    case TipoAviso::Erro: return ERR_OTHER;
  }
  return INF_OTHER;
}
}  // namespace

bool TfrmPessoas::ValidaPassos() {
  // What a field cannot store at all (text outside Latin-1, a number that is none).
  for (const auto& c : campos())
    if (const QString invalido = c->Invalido(); !invalido.isEmpty()) {
      Recusa(c.get(), invalido);
      return false;
    }
  DadosPessoa d;
  d.cidade = dbedCidade->Valor().toString();
  d.contribuinteIcms = dbrgContribuinte->escolhido() == QLatin1String("1");
  d.rg = dbedRG->edit()->text();
  d.nome = dbedNome->edit()->text();
  d.cep = dbedCEP->digitos();
  d.consumidorFinal = dbrgConsumidor->escolhido() == QLatin1String("1");
  d.imprimeIbpt = cbImprimeIbpt->marcado();
  d.documento = dbedCPF->digitos();
  d.endereco = dbedEndereco->edit()->text();
  d.numero = dbedNumero->edit()->text();
  d.bairro = dbedBairro->edit()->text();
  const ValidacaoPessoa v = ValidaPessoa(db(), d);
  UFPessoa = v.uf;
  for (const MensagemPessoa& aviso : v.avisos) Mensagem(Tipo(aviso.tipo), aviso.texto);
  if (!v.recusa) {
    if (dbedComissao->Vazio()) dbedComissao->Mostra(0);
    return true;
  }
  const QHash<CampoPessoa, CampoCadastro*> campos = {
      {CampoPessoa::Rg, dbedRG},         {CampoPessoa::Nome, dbedNome},         {CampoPessoa::Cep, dbedCEP},
      {CampoPessoa::Documento, dbedCPF}, {CampoPessoa::Endereco, dbedEndereco}, {CampoPessoa::Numero, dbedNumero},
      {CampoPessoa::Bairro, dbedBairro}, {CampoPessoa::Cidade, dbedCidade}};
  // The field's page comes to the front, so that the focus can reach it.
  Recusa(campos.value(v.recusa->campo), v.recusa->texto, Tipo(v.recusa->tipo));
  return false;
}

// A new person whose document some person already has: only "Sim" goes on.
bool TfrmPessoas::ConfirmaGravacao(bool inserindo) {
  if (!inserindo) return true;
  const QString documento = dbedCPF->digitos();
  if (documento.isEmpty()) return true;
  const auto existente = DocumentoCadastrado(db(), documento);
  if (!existente) return true;
  return Mensagem(CONF_OTHER, QStringLiteral("O CPF/CNPJ : ") + *existente +
                                  QStringLiteral(" já está cadastrado no sistema. Deseja continuar a gravação ?"))
      .sim();
}

void TfrmPessoas::AntesDeGravar(RegistroEditor& ed) {
  const QVariant nada;
  // A single person has no spouse: the texts empty, the salary 0 and the
  // birth date the day of the save, as the other programs read them.
  if (dbrgEstadoCivil->escolhido() != QLatin1String("C")) {
    for (const char* c : {"CONJUGE", "CONJ_LOCALTRAB", "CONJ_PROFISSAO", "CONJ_CPF", "CONJ_RG", "CONJ_TEMPOTRABALHO"})
      ed.defineValor(QLatin1String(c), QStringLiteral(""));
    ed.defineValor(QStringLiteral("CONJ_SALARIO"), QVariant::fromValue(Money()));
    ed.defineValor(QStringLiteral("CONJ_NASCIMENTO"), QDate::currentDate());
  }
  if (ed.valor(QStringLiteral("APELIDO")).isNull()) ed.defineValor(QStringLiteral("APELIDO"), ed.valor(QStringLiteral("NOME")));
  ed.defineValor(QStringLiteral("RGIE"), RgIeParaGravar(dbedRG->edit()->text(), UFPessoa));
  if (ed.valor(QStringLiteral("RGIE")).toString().isEmpty()) ed.defineValor(QStringLiteral("RGIE"), nada);
  if (ed.valor(QStringLiteral("IDVENDEDOR")).isNull())
    ed.defineValor(QStringLiteral("IDVENDEDOR"), vendedorSemEntrada_.isNull() ? QVariant(0) : vendedorSemEntrada_);
  for (const char* c : {"DIASAPOSVENCIDO", "COMISSAO", "TOTALHORASMENSAIS"})
    if (ed.valor(QLatin1String(c)).isNull()) ed.defineValor(QLatin1String(c), 0);
  ed.defineValor(QStringLiteral("ES_HORASTRABALHADAS"), ed.valor(QStringLiteral("TOTALHORASMENSAIS")));
}

// The person saved is selected again when the list comes back.
void TfrmPessoas::ComplementoGravacao(Database&, const QVariant& chave) { IDPessoa = chave.toInt(); }

bool TfrmPessoas::dbedCPFExit() {
  if (!EmCadastro() || dbedCPF->edit()->property("checando").toBool()) return true;
  QString digitos = dbedCPF->digitos();
  const QString erro = ChecaDocumento(digitos);
  dbedCPF->Mostra(digitos);
  if (erro.isEmpty()) return true;
  // The message takes the focus away: that is no second exit.
  dbedCPF->edit()->setProperty("checando", true);
  Mensagem(ERR_OTHER, erro);
  dbedCPF->edit()->setProperty("checando", false);
  dbedCPF->edit()->setFocus();
  return false;
}

void TfrmPessoas::AdicionaPlano() {
  if (!dblcPlanoVenda->escolhido()) return;
  const int plano = dblcPlanoVenda->chave();
  if (listaPlanos->Contem(QStringLiteral("IDPLANO"), plano)) return;  // the person has it already
  listaPlanos->Adiciona({plano, dblcPlanoVenda->texto()});
}

void TfrmPessoas::AdicionaBonus() {
  const Money inicial = ValorBonus(dbedValorI->text()), final = ValorBonus(dbedValorF->text()),
              percentual = ValorBonus(dbedPercentual->text());
  if (!BandaBonusAceita(inicial, final, percentual)) return;
  listaBonus->Adiciona({QVariant::fromValue(inicial), QVariant::fromValue(final), QVariant::fromValue(percentual)});
  for (QLineEdit* e : {dbedValorI, dbedValorF, dbedPercentual}) e->clear();
}
