#include "cattle/dados/comandosql.h"

void FiltraChaves(FiltroSql& f, const char* alias, std::initializer_list<std::pair<const char*, int>> chaves) {
  for (const auto& [coluna, valor] : chaves)
    if (valor >= 0)
      f.adiciona(QStringLiteral("%1.%2 = :%2").arg(QLatin1String(alias), QLatin1String(coluna)),
                 {{QLatin1String(coluna), valor}});
}
