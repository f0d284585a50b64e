// Parser-generator actions use $$ and $1; preprocessing must pass them through.
#define CREATE_FOO(parser) $$ = parser->createFoo()

void reduce(Parser *parser)
{
    CREATE_FOO(parser);
    $1 = $$;
}
