#include "core/dados/caixa.h"

#include "core/dados/usuarios.h"

Money LeTrocoInicial(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return Money();
  bool ok = false;
  const Money valor = Money::parseBr(t, &ok);
  // Cents at most: the register shows and prints two decimals.
  if (!ok || valor.round(2) != valor)
    throw TrocoRecusado(QStringLiteral("Valor do troco inválido!"),
                        QStringLiteral("Digite o valor com vírgula antes dos centavos, por exemplo 1.234,56."));
  if (valor < Money())
    throw TrocoRecusado(QStringLiteral("O troco inicial não pode ser negativo!"),
                        QStringLiteral("Digite um valor igual ou maior que zero."));
  return valor;
}

AberturaCaixa AbreCaixaDoOperador(Database& db, int codigoUsuario, const QVariant& idPessoa, Money troco,
                                  const QDateTime& quando) {
  AberturaCaixa r;
  ComTransacao(db, [&] {
    const int travados = db.execute(QStringLiteral("UPDATE USUARIOS SET USUARIO = USUARIO WHERE CODIGO = :CODIGO"),
                                    {{QStringLiteral("CODIGO"), codigoUsuario}});
    if (travados != 1)
      throw DbError(QStringLiteral("O usuário %1 não está mais cadastrado.").arg(codigoUsuario), QStringLiteral("no row"));
    if (const auto aberto = CaixaDoOperador(db, codigoUsuario, idPessoa)) {
      r = {false, *aberto};
      return;
    }
    const QVariant id = db.insertReturning(
        QStringLiteral("INSERT INTO CAIXAMOVIMENTO (IDCAIXA, IDFUNCIONARIO, DATAABERTURA, HORAABERTURA, TROCOINICIAL) "
                       "VALUES (:IDCAIXA, :IDFUNCIONARIO, :DATAABERTURA, :HORAABERTURA, :TROCOINICIAL) RETURNING ID"),
        {{QStringLiteral("IDCAIXA"), codigoUsuario},
         {QStringLiteral("IDFUNCIONARIO"), idPessoa.isNull() ? QVariant(QMetaType(QMetaType::Int)) : idPessoa},
         {QStringLiteral("DATAABERTURA"), quando.date()},
         {QStringLiteral("HORAABERTURA"), quando.time()},
         {QStringLiteral("TROCOINICIAL"), QVariant::fromValue(troco)}});
    const auto novo = db.selectOne(QStringLiteral("SELECT * FROM CAIXAMOVIMENTO WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    if (!novo) throw DbError(QStringLiteral("O caixa aberto não foi encontrado."), QStringLiteral("no row"));
    r = {true, *novo};
  });
  return r;
}

ImpressaoAbertura ModoImpressaoAbertura(int direto, int pedeImpressao) {
  if (direto != 1) return ImpressaoAbertura::Visualiza;
  return pedeImpressao == 1 ? ImpressaoAbertura::Pergunta : ImpressaoAbertura::Direta;
}

PedidoRelatorio PedidoAberturaCaixa(int empresa, const QString& usuario, const QString& valor, int idCaixa,
                                    const QString& tipo) {
  PedidoRelatorio p(QStringLiteral("sangriasuprimento"));
  p.variavel(QStringLiteral("EMPRESA"), QStringLiteral("Integer"), empresa)
      .variavel(QStringLiteral("ID"), QStringLiteral("Integer"), 0)
      .variavel(QStringLiteral("Usuario"), QStringLiteral("String"), usuario)
      .variavel(QStringLiteral("Valor"), QStringLiteral("String"), valor)
      .variavel(QStringLiteral("Descricao"), QStringLiteral("String"), QStringLiteral("ABERTURA DE CAIXA Nº") + QString::number(idCaixa))
      .variavel(QStringLiteral("Tipo"), QStringLiteral("String"), tipo);
  return p;
}
