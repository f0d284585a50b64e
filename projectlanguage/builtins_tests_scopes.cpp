// Test functions that change which variables and functions exist, evaluate
// text given at run time, or evaluate other files: export, clear, unset,
// eval, discard_from, include, load, infile and parseJson.
#include "builtins_tests_p.h"
#include "evaluator_p.h"

#include "globals.h"
#include "parser.h"
#include "profile.h"

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

namespace {

bool isUnsetMarker(const ProStringList &list)
{
    // Comparing data pointers recognises only lists that share the placeholder's own storage. A
    // list that merely has equal contents is not treated as unset.
    return list.constData() == statics().placeholderValue.constData();
}

} // namespace

DUvevEvaluator::EvalResult DUvevEvaluator::evaluateScopeTest(int id, const ProStringList &args)
{
    switch (id) {
    case T_EXPORT: {
        // A function's scope dies with it: the value goes to the outermost
        // scope, and nothing in between may hide it.
        const ProKey var = map(argumentKey(args.at(0)));
        // The search runs from the innermost scope outward but stops before the first scope, so a
        // variable found only at the global level is left as it is. With scopes [global, f, g] and
        // the variable in f, found points at f.
        auto found = scopeStack.end();
        for (auto sit = std::prev(scopeStack.end()); sit != scopeStack.begin(); --sit) {
            if (sit->contains(var)) {
                found = sit;
                break;
            }
        }
        if (found == scopeStack.end())
            return EvalTrue;
        const auto it = found->find(var);
        // An unset marker is exported as an empty list rather than as the marker itself.
        const ProStringList exported = isUnsetMarker(*it) ? ProStringList() : *it;
        found->erase(it);
        // Scopes between the global one and found also lose the variable. Scopes inside found were
        // already searched and do not hold it.
        for (auto sit = std::next(scopeStack.begin()); sit != found; ++sit)
            sit->remove(var);
        scopeStack.front()[var] = exported;
        return EvalTrue;
    }
    case T_CLEAR:
    case T_UNSET: {
        const ProKey var = map(argumentKey(args.at(0)));
        ProVariableMap::iterator it;
        // findValues gives the scope holding the variable and an iterator into it. A variable
        // defined nowhere makes clear() and unset() fail.
        ProVariableMap *scope = findValues(var, &it);
        if (!scope)
            return EvalFalse;
        // Inside a function the innermost scope hides the outer value; the
        // outer scope itself stays as it was.
        const bool innermost = scope == &scopeStack.back();
        if (id == T_CLEAR) {
            // clear() empties the value in place only when it lives in the innermost scope.
            // Otherwise an empty list in the innermost scope shadows the outer value.
            if (innermost)
                it->clear();
            else
                scopeStack.back()[var] = ProStringList();
        } else if (scopeStack.size() == 1) {
            // Outside functions, unset() really removes the variable. Inside a function, the
            // placeholder records the unset instead, either in place or in the innermost scope.
            scope->erase(it);
        } else if (innermost) {
            *it = statics().placeholderValue;
        } else {
            scopeStack.back()[var] = statics().placeholderValue;
        }
        return EvalTrue;
    }
    case T_EVAL: {
        // All arguments are rejoined with the field separator. The block is parsed under the
        // current file name and line, so its diagnostics point at the caller.
        const QString text = args.join(statics().fieldSeparator);
        ProFile *pro = parser->parsedProBlock(text, 0, currentFileName(),
                                              lineForParser(currentLocation),
                                              DUvevParser::AnyStatement);
        if (!pro->isValid()) {
            // A block that fails to parse is released and makes eval() false without running
            // anything.
            pro->deref();
            return EvalFalse;
        }
        // What the block itself yields does not matter: an error() inside
        // ends the block, not the file.
        locationStack.push_back(currentLocation);
        // Visiting the block moves currentLocation. It is pushed beforehand and restored
        // afterwards so later diagnostics again refer to the caller.
        visitProBlock(pro, pro->tokPtr());
        currentLocation = locationStack.takeLast();
        pro->deref();
        return EvalTrue;
    }
    case T_DISCARD_FROM: {
        // Only the global scope is cleaned, so calling from inside a function is refused.
        if (scopeStack.size() > 1) {
            evalError(u"discard_from() cannot be called from functions."_s);
            return EvalFalse;
        }
        const QString fileName = resolvePath(args.at(0).toQString());
        // The lookup does not register the file. A file never seen gives id 0 and the test is
        // false.
        const int fileId = vfs->idForFileName(fileName, DUvevVfs::VfsLookupOnly);
        if (!fileId)
            return EvalFalse;
        ProVariableMap &globalScope = scopeStack.front();
        for (auto it = globalScope.begin(); it != globalScope.end();) {
            ProStringList &vals = *it;
            if (!vals.isEmpty()) {
                // Variables left empty by the removal are erased. Variables that were already
                // empty are kept.
                vals.removeIf([fileId](const ProString &v) { return v.sourceFile() == fileId; });
                if (vals.isEmpty()) {
                    it = globalScope.erase(it);
                    continue;
                }
            }
            ++it;
        }
        const auto fromFile = [fileId](QHash<ProKey, ProFunctionDef>::iterator def) {
            // Test and replace functions whose definition came from the discarded file are dropped
            // too.
            return def.value().pro()->id() == fileId;
        };
        testFunctionDefs.removeIf(fromFile);
        replaceFunctionDefs.removeIf(fromFile);
        static const ProKey includedKey("DUVEV_INTERNAL_INCLUDED_FILES");
        globalScope[includedKey].removeOne(ProString(fileName));
        return EvalTrue;
    }
    case T_INCLUDE: {
        QString prefix;
        if (args.size() >= 2 && !args.at(1).isEmpty())
            prefix = args.at(1).toQString() + u'.';
        // Quiet mode needs exactly three arguments with a true third. In quiet mode a false result
        // is reported as success further below.
        const LoadFlags quiet = args.size() == 3 && isTrue(args.at(2)) ? LoadQuiet
                                                                               : LoadBare;
        const QString fileName = filePathEnvArg0(args);
        EvalResult result;
        if (prefix.isEmpty()) {
            result = evaluateFileChecked(fileName, DUvevHandler::KindInclude, quiet);
        } else {
            ProVariableMap symbols;
            // With a prefix, the file is evaluated into a fresh map instead of the current scopes,
            // then merged under the prefix.
            result = evaluateFileInto(fileName, &symbols, LoadBoth | quiet);
            if (result == EvalTrue) {
                // The merge drops every existing key that starts with the prefix, then adds the
                // file's symbols renamed. With prefix "sub.", SOURCES becomes sub.SOURCES, and an
                // old sub.X disappears even if the file sets no X. Keys starting with '.' are not
                // copied.
                ProVariableMap merged;
                const ProVariableMap &scope = scopeStack.back();
                for (auto it = scope.cbegin(); it != scope.cend(); ++it) {
                    if (!it.key().startsWith(prefix))
                        merged.insert(it.key(), it.value());
                }
                for (auto it = symbols.cbegin(); it != symbols.cend(); ++it) {
                    if (!it.key().startsWith(u'.'))
                        merged.insert(ProKey(prefix + it.key().toQString()), it.value());
                }
                scopeStack.back() = std::move(merged);
            }
        }
        if (result == EvalFalse && quiet)
            return EvalTrue;
        return result;
    }
    case T_LOAD: {
        // Errors are ignored only when there are exactly two arguments and the second is true. A
        // false load then counts as success.
        const bool ignoreErrors = args.size() == 2 && isTrue(args.at(1));
        const EvalResult result = evaluateFeatureFile(
                globals->expandEnvVars(args.at(0).toQString()), ignoreErrors);
        if (result == EvalFalse && ignoreErrors)
            return EvalTrue;
        return result;
    }
    case T_INFILE: {
        ProVariableMap symbols;
        // The file is evaluated into a private map, so none of its variables reach the current
        // scopes.
        const EvalResult result = evaluateFileInto(filePathEnvArg0(args), &symbols,
                                                   LoadBare);
        if (result != EvalTrue)
            return result;
        const ProKey var = map(argumentKey(args.at(1)));
        // With two arguments the test is only whether the file defines the variable. A third
        // argument is matched against its values.
        if (args.size() == 2)
            return boolResult(symbols.contains(var));
        const ValueMatcher matcher(args.at(2));
        if (!matcher.isValid()) {
            evalError(u"infile(): Encountered invalid regular expression '%1'."_s.arg(
                    args.at(2).toQString()));
            return EvalFalse;
        }
        return boolResult(matcher.matchesAny(symbols.value(var)));
    }
    case T_PARSE_JSON: {
        // The variable's values are joined with the field separator and encoded as UTF-8. The
        // parsed result is stored in the innermost scope under the name given as the second
        // argument.
        const QByteArray json =
                values(argumentKey(args.at(0))).join(statics().fieldSeparator).toUtf8();
        return parseJsonInto(json, args.at(1).toQString(), &scopeStack.back());
    }
    }
    Q_UNREACHABLE_RETURN(EvalFalse);
}
